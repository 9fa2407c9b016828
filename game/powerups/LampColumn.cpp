#include "game/powerups/LampColumn.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/powerups/Lamp.hpp"

namespace bobblimo {

void LampColumn::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main(engine());
    const auto* canvas = gameObject().GetComponent<engine::Canvas>();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 0.0F;
    if (camera == nullptr || canvas == nullptr || scale <= 0.0F) return;
    const engine::Vec2 screen = engine().screenSize();
    // The lamps hide themselves in their first frame when the level has no use for them.
    std::size_t slot = 0;
    for (const auto& lamp : lamps) {
        if (!lamp || !lamp->gameObject().activeSelf() || slot >= kSlots.size()) continue;
        const engine::Vec2 world = kSlots[slot++];
        auto* rect = lamp->gameObject().GetComponent<engine::UIRect>();
        if (rect == nullptr) continue;
        // The lamps' anchor is the bottom centre of the screen.
        const engine::Vec3 at = camera->WorldToScreenPoint({world.x, world.y, 0.0F});
        rect->pivot = {0.5F, 0.5F};
        rect->anchoredPosition = {(at.x - screen.x / 2.0F) / scale, at.y / scale};
        // The lightning of a tap starts at the lamp.
        if (lamp->lightningEffect) lamp->lightningEffect->transform().SetPosition({world.x, world.y, -2.0F});
    }
}

}  // namespace bobblimo
