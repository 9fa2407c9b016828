/*
 * Tracks enabled cameras through handles and picks the main one on request. Add only flags the
 * order as out of date, and the next Main sorts before it searches. Usability is checked anew on
 * each call, since an object can change while its camera stays registered.
 */
#include "engine/render/CameraRegistry.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

CameraRegistry::CameraRegistry(Engine& engine) : engine_(&engine) {}

void CameraRegistry::Add(Camera& camera) {
    const bool known = std::any_of(cameras_.begin(), cameras_.end(), [&camera](const Ref<Camera>& c) { return c == &camera; });
    if (known) return;
    cameras_.emplace_back(&camera);
    ordered_ = false;
}

// Erasing keeps the others in sequence, so no new sort is needed, and removing a camera twice does
// nothing the second time.
void CameraRegistry::Remove(const Camera& camera) {
    // Handles of cameras already gone are dropped on the way.
    std::erase_if(cameras_, [&camera](const Ref<Camera>& c) { return !c || c.get() == &camera; });
}

bool CameraRegistry::Usable(const Camera& camera) {
    const GameObject& owner = camera.gameObject();
    if (!camera.enabled() || !owner.activeInHierarchy() || owner.destroyPending()) return false;
    // A camera removed on its own this frame is no longer one of its object's components. The list
    // is kept between calls: the main camera is asked for several times a frame.
    onObject_.clear();
    owner.AppendComponents(onObject_);
    return std::find(onObject_.begin(), onObject_.end(), &camera) != onObject_.end();
}

void CameraRegistry::Order() {
    ordered_ = true;
    // Empty handles must go first, because the code below dereferences each one.
    std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
    if (cameras_.size() < 2) return;
    std::unordered_map<const GameObject*, std::size_t> made;
    // An owner not found among the engine's objects keeps this largest index and sorts last.
    for (const Ref<Camera>& c : cameras_) made.emplace(&c->gameObject(), std::numeric_limits<std::size_t>::max());
    const auto& objects = engine_->objects();
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (auto it = made.find(objects[i].get()); it != made.end()) it->second = i;
    // Compares object position first, then the place among that object's cameras: (3, 1) comes
    // before (4, 0).
    auto key = [&made](const Camera& c) {
        const std::vector<Camera*> onObject = c.gameObject().GetComponents<Camera>();
        const auto at = static_cast<std::size_t>(std::find(onObject.begin(), onObject.end(), &c) - onObject.begin());
        return std::pair{made.at(&c.gameObject()), at};
    };
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [&key](const Ref<Camera>& a, const Ref<Camera>& b) { return key(*a) < key(*b); });
}

Camera* CameraRegistry::Main() {
    if (!ordered_) Order();
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : cameras_) {
        Camera* c = ref.get();
        if (c == nullptr || !Usable(*c)) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // Remembered only as the fallback; the search goes on, as a tagged camera may come later.
        if (first == nullptr) first = c;
    }
    return first;
}

}  // namespace engine
