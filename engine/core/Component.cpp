/*
 * Reaches the transform, engine and name through the owning object, and pairs OnEnable with
 * OnDisable when the component is switched.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
const std::string& Component::name() const { return owner_->name(); }

std::shared_ptr<bool> Component::MakeAliveFlag(bool alive) const {
    // Without an owner there is no engine to supply a flag, so the base makes it.
    return owner_ != nullptr ? owner_->engine().aliveFlags_.Make(alive) : Object::MakeAliveFlag(alive);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ != nullptr && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (owner_ == nullptr) return;
    if (value) engine().Relist(*this);
    // Only the switch is stored in these cases; no hook runs.
    if (!owner_->activeInHierarchy() || !awoken_ || destroyPending_) return;
    Engine& eng = engine();
    if (value && !enabledCalled_) {
        // Set before the hook, so a SetEnabled(false) made inside OnEnable still runs OnDisable.
        enabledCalled_ = true;
        eng.Guard(*this, "OnEnable", [this] { OnEnable(); });
        if (!started_) eng.QueueStart(*this);
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        eng.Guard(*this, "OnDisable", [this] { OnDisable(); });
    }
}

void Component::ResumeUpdates() {
    // Updates were not stopped, so there is nothing to undo.
    if ((noHooks_ & kNoUpdate) == 0) return;
    noHooks_ = static_cast<unsigned char>(noHooks_ & ~kNoUpdate);
    if (owner_ != nullptr) engine().Relist(*this);
}

}  // namespace engine
