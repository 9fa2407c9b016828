#include "game/progress/menus/BackButton.hpp"

#include <cstdint>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "game/progress/menus/AnimationManager.hpp"
#include "game/progress/menus/MenuManager.hpp"

namespace bobblimo {

bool BackButton::IsFrontPanel() const {
    const engine::Transform* parent = transform().parent();
    if (parent == nullptr) return true;
    const auto& siblings = parent->children();
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
        const engine::GameObject& other = (*it)->gameObject();
        if (!other.activeSelf() || other.destroyPending()) continue;
        if (other.GetComponent<BackButton>() == nullptr) continue;
        return &other == &gameObject();
    }
    return false;
}

void BackButton::OnEnable() { armed_ = !engine().input().GetKey(engine::Key::Escape); }

void BackButton::Update() {
    // Escape is the back key on every platform here, not only on phones.
    const bool held = engine().input().GetKey(engine::Key::Escape);
    if (!held) {
        armed_ = true;
        return;
    }
    if (!armed_ || !manager || !IsFrontPanel()) return;
    MenuManager* menus = MenuManager::Instance.get();
    const std::uint64_t frame = engine().time().frameCount();
    if (menus != nullptr) {
        if (menus->backClosedFrame == frame) return;
        menus->backClosedFrame = frame;
    }
    manager->CloseMenu();
}

}  // namespace bobblimo
