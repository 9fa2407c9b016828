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

void BackButton::OnEnable() {
    const engine::Input& input = engine().input();
    // The press that opened the panel, still held or down in this very frame, does not close it.
    armed_ = !input.GetKey(engine::Key::Escape) && !input.GetKeyDown(engine::Key::Escape);
    openedFrame_ = engine().time().frameCount();
}

void BackButton::Update() {
    // Escape is the back key on every platform here, not only on phones.
    const engine::Input& input = engine().input();
    const bool down = input.GetKeyDown(engine::Key::Escape);
    const bool held = input.GetKey(engine::Key::Escape);
    if (!held && !down) {
        armed_ = true;
        return;
    }
    const std::uint64_t frame = engine().time().frameCount();
    // A quick tap can go down and up between two frames: its key-down still counts.
    if (down && frame != openedFrame_) armed_ = true;
    if (!armed_ || !manager || !IsFrontPanel()) return;
    MenuManager* menus = MenuManager::Instance.get();
    if (menus != nullptr) {
        if (menus->backClosedFrame == frame) return;
        menus->backClosedFrame = frame;
    }
    manager->CloseMenu();
}

}  // namespace bobblimo
