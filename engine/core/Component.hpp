// Base of everything attached to a game object: the lifecycle and contact callbacks.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace engine {

/// One address per class: a cheap exact type test (a component's class, set when it is added; a
/// service's class).
using ComponentTypeKey = const void*;
template <class T>
ComponentTypeKey TypeKeyOf() {
    static char key = 0;  // not const, so no linker folds two of them into one
    return &key;
}

class GameObject;
class Transform;
class Engine;
class Collider2D;
struct Collision2D;

/// A component belongs to one game object, which owns it. The engine calls the hooks below:
/// Awake once when the object is first active, OnEnable/OnDisable as it becomes (in)active,
/// Start once before its first FixedUpdate or Update, then FixedUpdate/Update/LateUpdate while it
/// is enabled and its object is active in the hierarchy, OnDestroy once when it goes.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Engine& engine() const;
    [[nodiscard]] const std::string& name() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    /// The class it was added as: components with one key are of one class.
    [[nodiscard]] ComponentTypeKey typeKey() const { return typeKey_; }
    /// Switching runs OnEnable/OnDisable when the object is active.
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that leaves one of these to the base is never called for it (see HooksLeftToBase);
    // the base versions still note it, should one be reached. An override must not call them.
    virtual void FixedUpdate() { noHooks_ |= kNoFixedUpdate; }
    virtual void Update() { noHooks_ |= kNoUpdate; }
    virtual void LateUpdate() { noHooks_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    /// Its object was given another parent (Transform::SetParent).
    virtual void OnTransformParentChanged() {}

    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    /// False when its class leaves every trigger and collision hook to this base: contact news
    /// need not be brought to it.
    [[nodiscard]] bool TakesContacts() const { return (noHooks_ & kNoContacts) == 0; }
    /// False when its class leaves OnTransformParentChanged to this base.
    [[nodiscard]] bool TakesParentChanges() const { return (noHooks_ & kNoParentChanges) == 0; }

protected:
    /// For a component whose Update has nothing to do (for good, or until ResumeUpdates): the
    /// frame loop stops calling it.
    void StopUpdates() { noHooks_ |= kNoUpdate; }
    /// Undoes StopUpdates: Update is called again in its place in the frame order, from this very
    /// pass on if that place is still ahead. Only for a class with an Update of its own.
    void ResumeUpdates();

private:
    friend class GameObject;
    friend class Engine;
    static constexpr unsigned char kNoFixedUpdate = 1U;
    static constexpr unsigned char kNoUpdate = 2U;
    static constexpr unsigned char kNoLateUpdate = 4U;
    static constexpr unsigned char kNoContacts = 8U;
    static constexpr unsigned char kNoParentChanges = 16U;
    /// The hooks class T leaves to this base, known when it is added: a component that never runs
    /// (a switched-off collider, anything on a hidden panel) then takes no place in the frame loop.
    template <class T>
    static constexpr unsigned char HooksLeftToBase() {
        using Hook = void (Component::*)();
        unsigned char none = 0;
        if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Hook>) none |= kNoFixedUpdate;
        if constexpr (std::is_same_v<decltype(&T::Update), Hook>) none |= kNoUpdate;
        if constexpr (std::is_same_v<decltype(&T::LateUpdate), Hook>) none |= kNoLateUpdate;
        using TriggerHook = void (Component::*)(Collider2D&);
        using CollisionHook = void (Component::*)(const Collision2D&);
        if constexpr (std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerHook> &&
                      std::is_same_v<decltype(&T::OnTriggerStay2D), TriggerHook> &&
                      std::is_same_v<decltype(&T::OnTriggerExit2D), TriggerHook> &&
                      std::is_same_v<decltype(&T::OnCollisionEnter2D), CollisionHook> &&
                      std::is_same_v<decltype(&T::OnCollisionStay2D), CollisionHook> &&
                      std::is_same_v<decltype(&T::OnCollisionExit2D), CollisionHook>)
            none |= kNoContacts;
        if constexpr (std::is_same_v<decltype(&T::OnTransformParentChanged), Hook>) none |= kNoParentChanges;
        return none;
    }
    [[nodiscard]] std::shared_ptr<bool> MakeAliveFlag(bool alive) const override;
    GameObject* owner_ = nullptr;
    ComponentTypeKey typeKey_ = nullptr;  // the class it was added as
    unsigned char noHooks_ = 0;  // hooks found not overridden
    unsigned char listed_ = 0;   // the frame passes whose lists hold it (bits as in noHooks_)
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyPending_ = false;
};

}  // namespace engine
