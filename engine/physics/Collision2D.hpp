// What OnCollisionEnter2D/Stay2D/Exit2D receive about the other object of a solid contact.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/ContactPoint2D.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

/// Valid only during the callback; keep a Ref to anything needed later.
struct Collision2D {
    /// The other object's collider.
    Collider2D* collider = nullptr;
    /// The receiving object's own collider.
    Collider2D* otherCollider = nullptr;
    /// The other object's body (null for a static collider).
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    /// The other object.
    GameObject* gameObject = nullptr;
    /// The other body's velocity minus the receiver's, at the start of the contact.
    Vec2 relativeVelocity{};
    /// Empty on exit.
    std::vector<ContactPoint2D> contacts;

    [[nodiscard]] int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
