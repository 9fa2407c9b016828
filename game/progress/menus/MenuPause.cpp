#include "game/progress/menus/MenuPause.hpp"

#include "engine/core/GameObject.hpp"
#include "game/levels/GameEvent.hpp"

namespace bobblimo {

void MenuPause::OnDisable() {
    if (gameObject().destroyPending()) return;
    GameEvent::SetGameStatus(GameState::WaitAfterClose);
}

}  // namespace bobblimo
