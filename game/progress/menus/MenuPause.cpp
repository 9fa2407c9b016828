#include "game/progress/menus/MenuPause.hpp"

#include "game/levels/GameEvent.hpp"

#include "engine/core/GameObject.hpp"

namespace bobblimo {

void MenuPause::OnDisable() {
    if (gameObject().destroyPending()) return;
    GameEvent::SetGameStatus(GameState::WaitAfterClose);
}

}  // namespace bobblimo
