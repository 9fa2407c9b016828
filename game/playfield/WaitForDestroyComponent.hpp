// An empty marker on a bubble or effect that is about to go; the end-of-shot sweep waits for none.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace bobblimo {

class WaitForDestroyComponent final : public engine::Component {
public:
    /// Puts a marker on `obj` unless it has one.
    static void Mark(engine::GameObject& obj);
    void Awake() override;

private:
    friend class DestroyMarks;
    bool listed_ = false;
};

/// The markers of one engine, so that the sweep's wait need not search every object each frame.
class DestroyMarks {
public:
    explicit DestroyMarks(engine::Engine& /*engine*/) {}

    /// A marker joins when it is put on (and when it wakes); a destroyed one leaves.
    void Add(WaitForDestroyComponent& marker);
    /// A marker, not itself destroyed, on an object in play: active in the hierarchy and not about
    /// to be destroyed.
    [[nodiscard]] bool AnyInPlay();

private:
    std::vector<engine::Ref<WaitForDestroyComponent>> markers_;
};

}  // namespace bobblimo
