// A bubble on the field, in a launcher slot or in flight: its kind, decorations and shot state.
// Its code is kept by seam: Ball.cpp the kind, BallFlight.cpp the shot, BallMatching.cpp matching and falling.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "game/common/BoostType.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/common/ItemColor.hpp"
#include "game/common/ItemKind.hpp"
#include "game/common/Powerups.hpp"

namespace engine {
class Engine;
class GameObject;
class Rigidbody2D;
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class SpriteRenderer;
class Transform;
struct Collision2D;
}  // namespace engine

namespace bobblimo {

class Square;
class mainscript;

class Ball final : public engine::Behaviour {
public:
    /// Raised at every launch (each extra bubble of a triple shot too).
    static inline engine::Event<> OnThrew;
    /// Raised with the kind's colour for every bubble that is destroyed.
    static inline engine::Event<ItemColor> OnDestroy;

    // Flight and snapping.
    engine::Vec2 speed{250.0F, 250.0F};
    engine::Vec3 target{};
    engine::Vec2 worldPos{};
    bool setTarget = false;
    engine::Ref<Square> square;
    bool findMesh = false;
    engine::Vec3 dropTarget{};
    bool newBall = false;
    bool stopedBall = false;
    bool NotSorting = false;
    engine::Vec3 meshPos{-1000.0F, -1000.0F, -10.0F};
    float leftBorder = 0.0F;
    float rightBorder = 0.0F;
    float bottomBorder = 0.0F;
    bool launched = false;
    bool animStarted = false;
    engine::Ref<Ball> targetBall;
    engine::Ref<engine::Rigidbody2D> rb;
    bool touchBegin = false;
    bool touchTheBorder = false;
    int num = 0;
    bool falling = false;
    engine::Ref<engine::GameObject> Meshes;  // "-Ball"
    double startTime = 0.0;
    engine::Ref<engine::GameObject> characterAnim;  // "Character"

    // Matching.
    std::vector<engine::Ref<Ball>> nearBalls;
    int countNEarBalls = 0;
    int scoreCombo = 1;
    bool destroyStarted = false;
    bool disableBasicExplosion = false;

    // Kind.
    std::vector<engine::Ref<engine::GameObject>> prefabList;
    bool isTarget = false;
    bool colorBoost = false;
    bool dropingDown = false;  // copied from the controller when created
    std::string anim;          // the animation last played
    std::string cubGui;        // picture shown while a creature flies to the goal icon

    // Power-up.
    Powerups powerUp = Powerups::NONE;
    bool executed = false;
    std::string LeafEffect;
    std::string waterEffect;

    [[nodiscard]] const ItemKind& itemKind() const { return itemKind_; }
    /// Takes on a kind: the old kind's effect, the new picture, decoration; clears Destroyed.
    /// Null does nothing.
    void SetItemKind(const ItemKind* kind);

    /// Finishes a new bubble: a launcher bubble gets a body and layer 17; a field bubble settles.
    void SetupBall(bool newball, int row, const ItemKind* kind);

    [[nodiscard]] bool Destroyed() const { return destroyed_; }
    /// True hides the bubble and drops its decorations; false shows it again.
    void SetDestroyed(bool value);

    void SetOnDestroyEffectPrefab();
    /// Attaches the kind's decoration once and draws it by its placement.
    void AddPrefab();
    [[nodiscard]] bool IsPrefabExist(const std::string& prefabName) const;
    void DestroyPrefabs();
    /// Puts decorations 20 orders above the bubble (when it enters a cell).
    void SetOrderPrefabs();
    void HideBallAndPrefabs();
    /// Opens every breakable bubble touching this one.
    void CheckNearBreakable();
    /// A breakable bubble turns into its successor kind (a random-colour successor: a level colour).
    void OpenBreakableBall();
    void PrepareOpenBreakableBall() { OpenBreakableBall(); }
    /// Light bubbles nearby fire their line, cloud bubbles change colour (while playing).
    void FindLight(engine::GameObject* activatedByBall);
    /// Widens the footprint of bubbles in the edge cells so no gap is left to the wall.
    void SetupCollider();
    /// The score popup's colour for this bubble's kind.
    [[nodiscard]] engine::Color GetScoreColor() const;
    /// Keeps the name of the animation asked for; a bubble has no animator of its own.
    void PlayAnimation(const std::string& name) { anim = name; }

    // Matching and destruction of single bubbles.
    /// Rebuilds `nearBalls` (see NeighboursOf).
    void connectNearBalls();
    /// Whether a pop leaves this bubble on the field: an unbreakable one stays, a breakable one with
    /// a successor opens into it.
    [[nodiscard]] bool KeptByAPop() const {
        return itemKind_.color == ItemColor::Unbreakable ||
               (itemKind_.itemType == ItemTypes::Breakable && itemKind_.appearBallAfterDestroyNum >= 1);
    }
    /// Destroys this bubble once: pops it with its score, runs its power-up, then removes it.
    /// What KeptByAPop names survives without `destroyAnyway`.
    void destroy(bool destroyAnyway, const std::vector<Powerups>& disablePower, const std::function<void()>& callback);
    /// Runs this bubble's power once; `callback` when it has finished (at once when there is none).
    void ExecutePowerup(const std::function<void()>& callback);
    /// Turns the bubble into the first Extra kind carrying `value`.
    void SetPower(Powerups value);
    /// Sets off the power-ups next to this bubble; `callback` runs once for each.
    void ExecutPowerupsAround(const std::function<void()>& callback);
    /// Gives a launcher bubble a boost's look and rule (the colour bubble matches any colour).
    void SetBoost(BoostType t);
    std::vector<std::string> boosts;  // colour-bubble pictures; the first is used
    /// Adds to the score and floats the number in the kind's score colour (when popups are on).
    void PopupScore(int value, engine::Vec3 pos);
    /// The standard burst at the bubble, in front of the field.
    void ExplEffect();

    // The shot.
    /// Fires this bubble at `worldPos_` (steered straight at `targetBall_` unless the path bounces first).
    void StartBall(engine::Vec3 worldPos_, Ball* targetBall_, bool touchTheBorder_, bool loseMove);
    /// Ends the flight; with `pulltoMesh` the bubble then looks for its cell and snaps in.
    void StopBall(bool pulltoMesh, engine::Transform* otherBall);
    /// The wall check of a flying bubble, every physics step.
    void triggerEnter();
    /// Mirrors the flight at a side wall (and steers onto the predicted bubble after a bank).
    void SwitchVelocity();
    /// Look-ahead while flying: switches on the cells around the bubbles ahead.
    engine::Routine DetectSquare(engine::Vec2 dir);
    /// Searches outward for a free cell (the highest found wins), snaps in and hands over to matching.
    engine::Routine pullToMesh(std::function<void()> callback);
    /// One candidate cell of the search; returns the cell chosen so far.
    Square* SetMesh(engine::Collider2D& obj, Square* busyMesh);
    void AfterStopBall();
    using AnimTable = std::unordered_map<const engine::GameObject*, engine::Ref<engine::GameObject>>;
    /// The shake of the touching bubbles after a landing, at most 50 of them.
    void PlayHitAnim(engine::Vec3 newBallPos, AnimTable& animTable);
    void PlayHitAnimCorStart(engine::Vec3 newBallPos, float force, AnimTable& animTable);
    /// After a win the remaining launcher bubbles are pushed out and popped.
    void PushBallAFterWin();

    // Matching and falling. The rules themselves (FindColourGroup, MatchMinimum, NeighboursOf,
    // SweepLoose) change nothing, so a real shot and the grid's what-if query share them.
    /// The match after a shot settles: the colour group, then the sweep for loose bubbles.
    void DestroyMatchColors();
    void checkNearestColor(const std::function<void()>& callback);
    /// One flood step from this bubble: touching bubbles of its colour join `b`, depth first.
    void checkNextNearestColor(std::vector<engine::Ref<Ball>>& b, int counter);
    struct ColourGroup {
        std::vector<engine::Ref<Ball>> members;
        int touching = 0;  // found by colour within touch distance, before the flood
    };
    /// The colour group of a bubble of `colour` settled at `at`: the bubbles of that colour within
    /// touch distance (any matchable one with `anyColour`), each followed depth first by the
    /// touching bubbles of its own colour. `self`, when given, leads the group.
    [[nodiscard]] static ColourGroup FindColourGroup(engine::Engine& e, engine::Vec2 at, ItemColor colour,
                                                     bool anyColour, Ball* self);
    /// A colour group of this size pops: 3, or 2 for a colour-boosted shot.
    [[nodiscard]] static std::size_t MatchMinimum(bool anyColour) { return anyColour ? 2 : 3; }
    /// The matchable bubbles tagged "Ball" of `colour` (of any colour with `anyColour`).
    [[nodiscard]] static std::vector<engine::GameObject*> BallsByColour(engine::Engine& e, ItemColor colour,
                                                                       bool anyColour);
    [[nodiscard]] std::vector<engine::GameObject*> FindBallsByColor(ItemColor color) const;
    /// True with the colour boost, else when `ball` has that colour.
    [[nodiscard]] bool ColorComparision(const Ball& ball, ItemColor color) const;
    [[nodiscard]] static bool findInArray(const std::vector<engine::Ref<Ball>>& b, const Ball* destObj);
    /// Appends to `b2` every element of `b` that `b2` lacks, in order.
    static std::vector<engine::Ref<Ball>>& addFrom(const std::vector<engine::Ref<Ball>>& b,
                                                   std::vector<engine::Ref<Ball>>& b2);
    /// The settled bubbles whose colliders lie within the neighbour search of `ball`, at most 8,
    /// leaving out those `gone` names (when given).
    [[nodiscard]] static std::vector<engine::Ref<Ball>> NeighboursOf(engine::Engine& e, const Ball& ball,
                                                                    const std::function<bool(const Ball&)>& gone);
    /// What the neighbour search of `ball` finds: every bubble on the settled layer, itself left
    /// out, in the order found.
    [[nodiscard]] static std::vector<engine::Ref<Ball>> FoundAround(engine::Engine& e, const Ball& ball);
    /// NeighboursOf from what the search found.
    [[nodiscard]] static std::vector<engine::Ref<Ball>> NeighboursAmong(const std::vector<engine::Ref<Ball>>& found,
                                                                       const std::function<bool(const Ball&)>& gone);
    /// Whether NeighboursAmong(found, gone) keeps `found` whole: none gone or freed, and no more
    /// than the most it keeps.
    [[nodiscard]] static bool NeighboursAmongKeepsAll(const std::vector<engine::Ref<Ball>>& found,
                                                      const std::function<bool(const Ball&)>& gone);
    /// How the sweep for loose bubbles sees the field: each bubble's neighbours, and the bubbles
    /// it takes as off the field already (never a start nor a step).
    struct FallView {
        std::function<const std::vector<engine::Ref<Ball>>&(const Ball&)> neighbours;
        std::function<bool(const Ball&)> gone;
    };
    /// The sweep for loose bubbles over `candidates`, in order: each group that no chain of touching
    /// bubbles ties to one holding the field goes to `onLoose` as soon as it is found; `held`
    /// gathers the bubbles found tied.
    static void SweepLoose(const mainscript& controller, const std::vector<engine::GameObject*>& candidates,
                           std::vector<engine::Ref<Ball>>& held, const FallView& view,
                           const std::function<void(const std::vector<engine::Ref<Ball>>&)>& onLoose);
    /// The bubbles a sweep has found tied so far: the caller's list, and the same bubbles as plain
    /// addresses in address order, quicker to search than handles. Nothing is destroyed while a
    /// sweep runs, so a listed bubble stays itself.
    struct HeldBubbles {
        std::vector<engine::Ref<Ball>>& list;
        std::vector<const Ball*> members;  // sorted
        [[nodiscard]] bool Has(const Ball* b) const;
        /// addFrom(group, list), the set kept in step.
        void AddFrom(const std::vector<engine::Ref<Ball>>& group);
    };
    /// What decides whether a bubble holds what hangs from it: the centre bubble of a Round field,
    /// else a bubble at the top border. Nothing it reads changes during one walk of the sweep.
    struct FieldHold {
        bool round = false;         // a Round field...
        bool centreStands = false;  // ...whose centre bubble is still there
        bool border = false;
        float borderY = 0.0F;
        [[nodiscard]] static FieldHold Of(const mainscript& controller, engine::Engine& e);
        /// For `ball` standing at height `y`.
        [[nodiscard]] bool Holds(const Ball& ball, float y) const;
    };
    /// One walk of the sweep from a start: the path so far (the loose group should no bubble on
    /// it be tied), the same bubbles as plain addresses, quicker to search (nothing is destroyed
    /// while a walk runs), and the hold rule as it stands.
    struct Walk {
        std::vector<engine::Ref<Ball>>& path;
        std::vector<const Ball*>& members;  // the sweep's, emptied for each walk
        FieldHold hold;
    };
    /// Depth-first search for a path to a bubble that holds the field or is `held` already (which
    /// the path then joins); false leaves the whole loose group in the walk's path.
    bool checkNearestBall(Walk& walk, HeldBubbles& held, const FallView& view);
    /// Lets the bubble fall under gravity as a solid circle, once.
    void StartFall();
    /// A falling bubble caught by a pot goes.
    void SplashDestroy();
    /// Every field bubble within 0.5 becomes a new bubble of a random level colour.
    void changeNearestColor();

    [[nodiscard]] engine::SpriteRenderer* sprite() const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Routine Cub_idle();
    engine::Routine PlayHitAnimCor(engine::Vec3 newBallPos, float force, AnimTable& animTable);
    engine::Routine DestroyAfter(float seconds);
    /// The fire check on a release at `screen`.
    void FireCheck(engine::Vec2 screen);
    /// Below the screen the bubble goes; above it a flight stops (or goes when the field is empty).
    void EscapeLimits();
    /// Above this a flight is stopped: 10, or higher when the top border stands higher.
    [[nodiscard]] float UpperEscapeY() const;
    /// Ends the turn of a shot that went without settling.
    void EndLostShot();
    /// The contact rules of a flying bubble.
    void Contact(engine::GameObject& other);
    ItemKind itemKind_;
    engine::Ref<Square> stopCell_;  // the cell of the bubble the flight stopped at
    bool destroyed_ = false;
    bool cubIdleRunning_ = false;
};

}  // namespace bobblimo
