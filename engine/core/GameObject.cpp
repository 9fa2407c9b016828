/*
 * Carries an object's active state down its subtree and turns each change into Awake, OnEnable and
 * OnDisable calls on its components. An object counts as active in the hierarchy only if its own
 * flag and its parent's effective flag are both set. Flags for the whole affected subtree are
 * settled first and callbacks run afterwards, through the engine's Guard. Per-component flags keep
 * Awake to one call and pair OnEnable with OnDisable. Tag, name, layer and component edits also
 * bump engine change counters.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children are separate objects owned by the engine; only the links go here.
    transform_.DetachFromParent();
    for (Transform* child : transform_.children_) child->parent_ = nullptr;
}

void GameObject::SetTag(std::string tag) {
    const std::size_t oldHash = tagHash_;
    // Must be read before tag_ is overwritten: the index needs the old hash and whether the old
    // tag was a real one. A serial_ of 0 means the engine has not listed the object yet, so the
    // index is left alone.
    const bool wasListed = serial_ != 0 && tag_ != kUntagged;
    tag_ = std::move(tag);
    tagHash_ = HashTag(tag_);
    ++engine_->objectChanges_;
    if (serial_ != 0) engine_->tags_.Retag(*this, oldHash, wasListed);
}

void GameObject::SetName(std::string name) {
    name_ = std::move(name);
    ++engine_->objectChanges_;
}

void GameObject::SetLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
    ++engine_->objectChanges_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    ++engine_->componentChanges_;
    if (activeInHierarchy_ && !destroyPending_) {
        c.awoken_ = true;
        engine_->Guard(c, "Awake", [&c] { c.Awake(); });
        // Awake may have disabled or destroyed the component or deactivated the object, so all
        // three are tested again.
        if (c.enabled_ && !c.destroyPending_ && activeInHierarchy_) {
            c.enabledCalled_ = true;
            engine_->Guard(c, "OnEnable", [&c] { c.OnEnable(); });
            engine_->QueueStart(c);
        }
    }
    if (passListed_) engine_->Relist(c);  // its object's place in the lists is taken already
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = value;
    OnHierarchyChanged(was);
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
    RefreshActive();
    // Setting an object active under an inactive parent ends here: only activeSelf_ has changed.
    if (activeInHierarchy_ == wasActiveInHierarchy) return;
    if (activeInHierarchy_) Activate();
    else Deactivate();
}

void GameObject::RefreshActive() {
    const Transform* p = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (p == nullptr || p->gameObject().activeInHierarchy_);
}

void GameObject::Activate() {
    // Most objects have no children, and need no list of the subtree.
    if (transform_.children().empty()) {
        AwakeAndEnable();
        return;
    }
    // Components see the whole subtree active before any of them is told.
    std::vector<GameObject*> subtree{this};
    // Indexed because the list grows while it is walked. Parents are refreshed before their
    // children, as RefreshActive reads only the direct parent. A child whose own flag is off is
    // not added, so its descendants stay untouched.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        GameObject* o = subtree[i];
        for (Transform* child : o->transform_.children()) {
            GameObject& g = child->gameObject();
            const bool was = g.activeInHierarchy_;
            g.RefreshActive();
            if (!was && g.activeInHierarchy_) subtree.push_back(&g);
        }
    }
    for (GameObject* o : subtree) o->AwakeAndEnable();
}

void GameObject::AwakeAndEnable() {
    // Size is read again each turn, since a callback may attach components; those Attach has
    // already enabled are skipped by their flags.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyPending_ || !activeInHierarchy_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            engine_->Guard(c, "Awake", [&c] { c.Awake(); });
        }
        if (c.enabled_ && !c.enabledCalled_ && activeInHierarchy_) {
            c.enabledCalled_ = true;
            engine_->Guard(c, "OnEnable", [&c] { c.OnEnable(); });
            if (!c.started_) engine_->QueueStart(c);
        }
        if (passListed_) engine_->Relist(c);
    }
}

void GameObject::Deactivate() {
    if (transform_.children().empty()) {
        StopAndDisable();
        return;
    }
    std::vector<GameObject*> subtree{this};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->transform_.children()) {
            GameObject& g = child->gameObject();
            const bool was = g.activeInHierarchy_;
            g.RefreshActive();
            if (was && !g.activeInHierarchy_) subtree.push_back(&g);
        }
    }
    for (GameObject* o : subtree) o->StopAndDisable();
}

void GameObject::StopAndDisable() {
    engine_->routines().StopAllOn(this);
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // Components that never got OnEnable get no OnDisable. awoken_ stays set, so reactivation
        // runs OnEnable without a second Awake.
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            engine_->Guard(c, "OnDisable", [&c] { c.OnDisable(); });
        }
    }
}

}  // namespace engine
