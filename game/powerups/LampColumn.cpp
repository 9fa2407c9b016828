#include "game/powerups/LampColumn.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/levels/GoalProgress.hpp"
#include "game/powerups/Lamp.hpp"

namespace bobblimo {

void LampColumn::LateUpdate() {
    // The lamps hide themselves in their first frame when the level has no use for them.
    int slot = 0;
    for (const auto& lamp : lamps) {
        if (!lamp || !lamp->gameObject().activeSelf()) continue;
        auto* rect = lamp->gameObject().GetComponent<engine::UIRect>();
        const engine::Vec2 at = Slot(slot++);
        if (rect == nullptr || rect->anchoredPosition == at) continue;
        rect->anchoredPosition = at;
        // The lightning of a tap starts at the lamp.
        if (lamp->lightningEffect) {
            const engine::Vec3 p = GoalProgress::WorldPositionOf(lamp->gameObject());
            lamp->lightningEffect->transform().SetPosition({p.x, p.y, -2.0F});
        }
    }
}

}  // namespace bobblimo
