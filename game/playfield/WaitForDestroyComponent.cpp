#include "game/playfield/WaitForDestroyComponent.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace bobblimo {

void WaitForDestroyComponent::Mark(engine::GameObject& obj) {
    if (obj.GetComponent<WaitForDestroyComponent>() != nullptr) return;
    auto& marker = obj.AddComponent<WaitForDestroyComponent>();
    // One put on an inactive object wakes later, or never: it is listed now all the same.
    obj.engine().Service<DestroyMarks>().Add(marker);
}

void WaitForDestroyComponent::Awake() { engine().Service<DestroyMarks>().Add(*this); }

void DestroyMarks::Add(WaitForDestroyComponent& marker) {
    if (marker.listed_) return;
    marker.listed_ = true;
    markers_.emplace_back(marker);
}

bool DestroyMarks::AnyInPlay() {
    // A destroyed marker's handle dies when it leaves its object's components.
    std::erase_if(markers_, [](const engine::Ref<WaitForDestroyComponent>& m) { return !m; });
    return std::any_of(markers_.begin(), markers_.end(), [](const engine::Ref<WaitForDestroyComponent>& m) {
        // As the search over all objects asks: a marker destroyed this frame no longer counts.
        const engine::GameObject& o = m->gameObject();
        return o.activeInHierarchy() && !o.destroyPending() && o.GetComponent<WaitForDestroyComponent>() != nullptr;
    });
}

}  // namespace bobblimo
