#include "game/progress/menus/MenuPause.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/progress/menus/MenuManager.hpp"

namespace bobblimo {

bool MenuPause::CanPause() {
    const GameState phase = GameEvent::GameStatus();
    if (phase != GameState::Playing && phase != GameState::BlockedGame) return false;
    const MenuManager* menus = MenuManager::Instance.get();
    return menus == nullptr || !menus->AnyPanelOpen();
}

void MenuPause::Freeze() {
    if (frozen_) return;
    // Game time stops: physics, the shot, tweens and timed routines all wait; the interface does not.
    timeScaleBefore_ = engine().time().timeScale();
    engine().time().SetTimeScale(0.0F);
    frozen_ = true;
}

void MenuPause::Thaw() {
    if (!frozen_) return;
    engine().time().SetTimeScale(timeScaleBefore_ > 0.0F ? timeScaleBefore_ : 1.0F);
    frozen_ = false;
}

void MenuPause::OnEnable() {
    // Shown while the phase turns to Pause (its listeners run before the phase is stored).
    Freeze();
    // Whatever moves the game out of the pause lets time run again.
    status_ = engine::Subscription<GameState>(GameEvent::OnStatus, [this](GameState s) {
        if (s == GameState::Pause) Freeze();
        else Thaw();
    });
}

void MenuPause::OnDisable() {
    status_.Reset();
    Thaw();
    if (gameObject().destroyPending()) return;
    GameEvent::SetGameStatus(GameState::WaitAfterClose);
}

}  // namespace bobblimo
