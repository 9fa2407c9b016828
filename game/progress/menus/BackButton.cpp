#include "game/progress/menus/BackButton.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "game/progress/menus/AnimationManager.hpp"

namespace bobblimo {

void BackButton::OnEnable() { armed_ = !engine().input().GetKey(engine::Key::Escape); }

void BackButton::Update() {
    // Escape is the back key on every platform here, not only on phones.
    if (!engine().input().GetKey(engine::Key::Escape)) {
        armed_ = true;
        return;
    }
    if (manager && armed_) manager->CloseMenu();
}

}  // namespace bobblimo
