/*
 * Keeps lists of objects by name and searches only those for one that is showing, first among the
 * panels themselves, then below a showing canvas. The lists hold raw pointers, so each lookup
 * refreshes them before reading any.
 */
#include "app/sim/PanelFinder.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace bobblimo::sim {

void PanelFinder::Refresh(const engine::Engine& engine) {
    // The stamp starts at all ones, so the first call builds the lists.
    if (engine.objectChanges() == stamp_) return;
    stamp_ = engine.objectChanges();
    for (auto& named : panels_) named.clear();
    canvases_.clear();
    for (const auto& owned : engine.objects()) {
        const std::string& name = owned->name();
        if (name == kCanvas) canvases_.push_back(owned.get());
        for (std::size_t i = 0; i < kPanels.size(); ++i)
            if (name == kPanels[i]) panels_[i].push_back(owned.get());
    }
}

// Activity can change without the lists being rebuilt, so it is read afresh on each call.
engine::GameObject* PanelFinder::FirstShowing(const std::vector<engine::GameObject*>& named) {
    for (engine::GameObject* o : named)
        if (o->activeInHierarchy() && !o->destroyPending()) return o;
    return nullptr;
}

engine::GameObject* PanelFinder::Shown(const engine::Engine& engine, std::size_t index) {
    Refresh(engine);
    if (engine::GameObject* panel = FirstShowing(panels_[index])) return panel;
    const engine::GameObject* canvas = FirstShowing(canvases_);
    if (canvas == nullptr) return nullptr;
    engine::Transform* below = canvas->transform().Find(kPanels[index]);
    return below != nullptr && below->gameObject().activeInHierarchy() ? &below->gameObject() : nullptr;
}

}  // namespace bobblimo::sim
