#include "game/progress/menus/PreTutorial.hpp"

#include "engine/core/GameObject.hpp"
#include "game/levels/GameEvent.hpp"
#include "game/progress/menus/MenuSounds.hpp"

namespace bobblimo {

void PreTutorial::OnEnable() { MenuSounds::Swish(0); }

void PreTutorial::Stop() {
    MenuSounds::Swish(1);
    GameEvent::SetGameStatus(GameState::Tutorial);
    gameObject().SetActive(false);
}

}  // namespace bobblimo
