#include "game/progress/menus/BackButton.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "game/progress/menus/AnimationManager.hpp"

namespace bobblimo {

void BackButton::Update() {
    // Escape is the back key on every platform here, not only on phones.
    if (manager && engine().input().GetKey(engine::Key::Escape)) manager->CloseMenu();
}

}  // namespace bobblimo
