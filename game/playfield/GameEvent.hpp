// Holds the phase the game is in; the one place where the phase changes and is announced, and the
// home of the timed win, out-of-moves and after-menu sequences.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/levels/GameState.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class Ball;

class GameEvent final : public engine::Behaviour {
public:
    static inline engine::Ref<GameEvent> Instance;
    /// Raised on every change with the new phase, before it is stored: listeners still read the old one.
    static inline engine::Event<GameState> OnStatus;
    static inline engine::Event<> OnMapState;
    /// Raised when the scene named "game" has loaded.
    static inline engine::Event<> OnEnterGame;
    static inline engine::Event<> OnNextTurn;
    /// Raised when the win sequence starts (once per scene): the profile gives the level's life back.
    static inline engine::Event<> OnWinStarted;
    /// Raised on arriving at the map after a win, with the stored "OpenLevel": the menus show the
    /// end of the game when that was the map's last level.
    static inline engine::Event<int> OnWinBooked;
    /// Asked of the menus: the first-time tutorial, the rate prompt.
    static inline engine::Event<> OnTutorialWanted;
    static inline engine::Event<> OnRateUsWanted;
    /// Raised once a won level's best stars and score are stored, with the level and its score;
    /// the online side sends them up.
    static inline engine::Event<int, int> OnLevelWon;

    /// The fireworks' particle template.
    static constexpr const char* kFireworkTemplate = "Particles/FireworkBlue";

    GameState gameStatus = GameState::Loading;
    GameState oldStatus = GameState::Loading;
    /// Set when the win sequence starts; never cleared, so it runs at most once per scene.
    bool winStarted = false;

    /// The phase of the live object; Loading when there is none.
    [[nodiscard]] static GameState GameStatus();
    /// The phase change; without a live object it is logged and dropped.
    static void SetGameStatus(GameState value);

    void NextTurn() { OnNextTurn.Raise(); }
    /// The first-time tutorial (the menu opens it only while "TutorialOne" is 0).
    void ShowTutorial();
    void ShowRateUs();
    /// Activates "PreTutorial" under "Canvas".
    void ShowPreTutorial();

    /// The timed sequences; each runs its first stretch inside the call that starts it.
    engine::Routine WinAction();
    engine::Routine LoseAction();
    engine::Routine WaitAfterClose();
    engine::Routine SpitFirework(float waitDelay);

    /// "map" sets the phase `Map`; "game" raises `OnEnterGame`.
    void OnLevelFinishedLoading(const std::string& sceneName);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
#ifndef NDEBUG
    void Update() override;
#endif

private:
    engine::RoutineHandle closeWait_;  // the latest wait back to play
    void Change(GameState value);
    /// The map's handling of a won level: clears "Won" and raises OnWinBooked.
    void WinBookkeeping();
    /// Stores the best stars and score of the level just won, only when higher.
    void SaveResult();
    [[nodiscard]] engine::GameObject* CanvasChild(const char* name) const;
    void SetCanvasChild(const char* name, bool active) const;

    engine::Subscription<const std::string&> sceneLoaded_;
};

}  // namespace bobblimo
