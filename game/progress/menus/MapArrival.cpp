/*
 * Greets the player on the map. OpenOnArrival leaves a level number in the store before the scene
 * changes; once the map has started, Arrive bounces a newly opened level and then acts on that
 * number. Both facts travel through the store because the objects of the old scene do not carry
 * over.
 */
#include "game/progress/menus/MapArrival.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/progress/InitScript.hpp"
#include "game/progress/map/LevelsMap.hpp"
#include "game/progress/menus/MenuManager.hpp"
#include "game/progress/map/MapLevel.hpp"

namespace bobblimo {

void MapArrival::OpenOnArrival(engine::Engine& engine, int level) { engine.store().SetInt(kOpenKey, level); }

void MapArrival::Bounce(engine::GameObject& node) {
    // Taken as the resting size the node returns to, so call this while the node is at rest.
    const engine::Vec3 base = node.transform().localScale();
    // The node can be destroyed during the tween, so both callbacks test this reference first.
    engine::Ref<engine::GameObject> target = &node;
    // Two quick swells, back to its own size at the end.
    node.engine().tweens().ValueTo(node, 0.0F, 1.0F, kBounceSeconds, [target, base](float t) {
        if (!target) return;
        // Peaks at t = 0.25 with about 1.31 times the size and at t = 0.75 with about 1.22; at 0,
        // 0.5 and 1 the size is back to normal.
        const float swell = 1.0F + 0.35F * std::fabs(std::sin(2.0F * std::numbers::pi_v<float> * t)) * (1.0F - t * 0.5F);
        target->transform().SetLocalScale({base.x * swell, base.y * swell, base.z});
    }, {engine::Ease::Linear, 0.0F, false, false, [target, base] {
        if (target) target->transform().SetLocalScale(base);
    }});
}

void MapArrival::Start() { StartCoroutine(Arrive()); }

engine::Routine MapArrival::Arrive() {
    // The nodes read their locks and stars when they start.
    co_await engine::NextFrame{};
    LevelsMap* map = LevelsMap::Instance.get();
    if (map == nullptr) co_return;
    engine::KeyValueStore& store = engine().store();
    const int highest = map->HighestOpenLevel();
    // With 4 shown and 5 open, node 5 bounces and 5 is stored, so the next visit stays still.
    if (highest > store.GetInt(kShownKey)) {
        store.SetInt(kShownKey, highest);
        if (MapLevel* node = map->GetLevel(highest)) Bounce(node->gameObject());
    }
    const int open = store.GetInt(kOpenKey);
    if (open == 0) co_return;
    // Deleted before the checks below, so a request for a locked or absent level is dropped
    // instead of returning on a later visit.
    store.DeleteKey(kOpenKey);
    const MapLevel* node = map->GetLevel(open);
    if (node == nullptr || node->IsLocked) co_return;
    if (auto* profile = InitScriptName::InitScript::Instance) profile->ChooseLevel(open);
    // A rate prompt that came up on arrival stays in front of it.
    if (const MenuManager* menus = MenuManager::Instance.get(); menus != nullptr && menus->RateUsPannel &&
                                                                 menus->RateUsPannel->activeSelf())
        menus->RateUsPannel->transform().SetAsLastSibling();
}

}  // namespace bobblimo
