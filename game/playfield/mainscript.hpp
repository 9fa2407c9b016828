// The play controller of the game scene: level start, per-frame rules, score and combo, the colours
// still in play, the shot bookkeeping shared by the aiming line and the shot, and the game blocker.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/common/ItemColor.hpp"
#include "game/common/Powerups.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class Ball;
class Square;
class creatorBall;

class mainscript final : public engine::Behaviour {
public:
    static inline engine::Ref<mainscript> Instance;
    static inline int score = 0;
    /// 2 while the combo is 12 or more.
    static inline int doubleScore = 1;
    /// A bubble is on its way into the launcher (or the launcher swap runs).
    static inline bool bounceToCatapult = false;
    /// The colours still on the field, keyed 0, 1, 2 … in the order found.
    static inline std::map<int, ItemColor> colorsDict;
    /// Raised with the new launcher colour's name by the launcher swap.
    static inline engine::Event<const std::string&> OnCharacterAnim;
    static inline engine::Event<> OnIdleAction;

    [[nodiscard]] static int Score() { return score; }
    static void SetScore(int value) { score = value; }

    int currentLevel = 1;
    engine::Ref<Ball> lauchingBall;
    engine::Ref<engine::GameObject> newBall;
    bool dropingDown = false;
    float dropDownTime = 0.0F;
    // Scene values.
    float leftBorder = 0.0F;
    float rightBorder = 0.0F;
    float bottomBorder = 0.0F;
    engine::Ref<engine::GameObject> boxCatapult;
    engine::Ref<engine::GameObject> boxFirst;
    engine::Ref<engine::GameObject> boxSecond;
    engine::Ref<bobblimo::creatorBall> creatorBall;
    engine::Ref<engine::GameObject> Balls;
    std::unordered_map<const engine::GameObject*, engine::Ref<engine::GameObject>> animTable;
    engine::Ref<engine::GameObject> FireEffect;
    engine::Ref<Ball> latestLaunchedBall;
    float lowerLineAngle = -2.5F;
    std::string popupScore;  // template of the floating score number
    std::array<engine::Ref<engine::GameObject>, 6> starsObject{};
    int stars = 0;
    engine::Ref<engine::GameObject> arrows;
    engine::Ref<engine::GameObject> newBall2;
    std::array<bool, 3> touchTheBorder{};
    std::array<engine::Ref<Ball>, 3> BallOnLine{};
    std::array<engine::Ref<Square>, 3> reverseMesh{};
    std::array<engine::Vec2, 3> collidingPoints{};
    bool block = false;
    bool blockCheckStarted = false;
    std::vector<engine::Ref<Ball>> destroyingBalls;

    // Carried for the shot, the matching, the power-ups and the pots.
    engine::Ref<engine::GameObject> TopBorder;
    int countOfPreparedToDestroy = 0;
    engine::Ref<engine::GameObject> perfect;
    std::string cubPrefab;
    std::string fireEffect;
    int potSounds = 0;
    std::vector<engine::Ref<Ball>> controlArray;
    std::vector<engine::Ref<engine::GameObject>> fixedBalls;
    bool destringAloneBall = false;
    engine::Ref<engine::GameObject> checkBall;
    bool noSound = false;
    /// True while a panel in front takes the back key for itself; the scene's menus answer.
    std::function<bool()> backKeyTaken;

    [[nodiscard]] int ComboCount() const { return _ComboCount; }
    /// Plays the combo clip; 12 and more also show the fire effect and double the score.
    void SetComboCount(int value);
    [[nodiscard]] std::array<engine::Ref<Ball>, 3>& ballOnLine() { return BallOnLine; }

    /// Adds to the score and floats the number at `pos` under "CanvasScore" (in `color` if given).
    void PopupScore(int value, engine::Vec3 pos, std::optional<engine::Color> color = std::nullopt);
    /// Marks the game blocked and starts a blocker while bubbles are being destroyed or the field moves.
    void BlockGame(ItemColor col);
    /// A new launcher bubble at `pos`, of a colour still in play.
    Ball* createFirstBall(engine::Vec3 pos);
    void GetColorsInGame();
    /// Rebuilds the colours in play; recolours the launcher bubble if its colour has gone.
    void SetColorsForNewBall();
    void dropDown();
    void dropUp();
    void OnMoveFinished() { dropingDown = false; }
    /// Empty cells take the bubble found at their position.
    engine::Routine getBallsForMesh();
    /// Rebuilds the neighbour links of every settled bubble.
    void connectNearBallsGlobal();
    /// Destroys one bubble object without force; a light bubble first fires its line.
    void DestroySingle(engine::GameObject& obj, float speed);
    /// Loads a lamp's power into the launcher bubble.
    void SetPower(Powerups p);
    /// Swaps the launcher bubble with the next one; false when refused.
    bool ChangeBoost();
    /// Destroys the group one bubble per physics step with rising scores; `speed` is not used.
    void destroyBallsArray(const std::vector<engine::Ref<Ball>>& b, float speed, bool byPower, std::function<void()> callback);
    engine::Routine DestroyCor(std::vector<engine::Ref<Ball>> b, float speed, bool byPower, std::function<void()> callback);
    /// Lets every bubble of a loose group fall.
    void FallBalls(const std::vector<engine::Ref<Ball>>& b);
    /// The end-of-shot sweep: loose groups fall, the field moves, then play goes on.
    engine::Routine SeekAndDestroyAloneBall();
    /// Waits until no bubble or effect carries the about-to-go marker.
    engine::Routine WaitWhileDestroy();
    /// Every field bubble but the rotation centre goes.
    void destroyAllballs();
    [[nodiscard]] static bool findInArray(const std::vector<engine::Ref<Ball>>& b, const Ball* destObj);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine ShowArrows();
    engine::Routine BlockerRoutine();
    void LevelEndCheck();
    void UpdateStars();
    void ResolveCreator();

    int _ComboCount = 0;
    engine::Subscription<ItemColor> blockSubscription_;
};

}  // namespace bobblimo
