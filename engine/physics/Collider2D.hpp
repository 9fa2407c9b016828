// Base of the 2D colliders: offset, trigger flag, the body it belongs to, and its world bounds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Bounds2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

/// A collider joins the physics while it is enabled on an active object. With a Rigidbody2D on
/// the same object it is part of that body; otherwise it is static and follows its transform
/// (parents' movement, rotation and scale included). Transform scale scales the shape.
class Collider2D : public Component {
public:
    /// The shape in the collider's own space before transform scale: a circle of `size.x / 2`
    /// or a box of `size`, centred on the offset.
    struct Shape {
        bool circle = false;
        Vec2 size{};
    };

    [[nodiscard]] Vec2 offset() const { return offset_; }
    /// Takes effect at once (also for queries).
    void SetOffset(Vec2 offset);
    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Mass per area for a body without a fixed mass; 1 by default.
    [[nodiscard]] float density() const { return density_; }
    void SetDensity(float density);
    [[nodiscard]] float friction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution: 0 does not bounce, 1 bounces back at full speed.
    [[nodiscard]] float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// The body this collider is part of, or null when it is static.
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    /// World bounds of the shape as the physics sees it now; empty when not in the physics.
    [[nodiscard]] Bounds2D bounds() const;
    /// Whether the world point lies inside the shape.
    [[nodiscard]] bool OverlapPoint(Vec2 point) const;
    /// True while the collider is part of the simulation.
    [[nodiscard]] bool inSimulation() const { return fixture_ != nullptr || parked_; }

    [[nodiscard]] virtual Shape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Collider2D() override;

protected:
    /// Subclasses call this when their size changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    Vec2 offset_{};
    bool isTrigger_ = false;
    float density_ = 1.0F;
    float friction_ = 0.4F;
    float bounciness_ = 0.0F;

    PhysicsWorld* world_ = nullptr;  // set while registered
    b2Body* ownBody_ = nullptr;      // the static body when there is no Rigidbody2D
    b2Fixture* fixture_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    std::size_t staticIndex_ = 0;    // slot in the world's static list
    std::uint32_t gridSlot_ = 0;     // slot in the world's static query grid
    int proxyId_ = -1;               // its fixture's Box2D tree entry, once looked up
    std::uint64_t serial_ = 0;       // order of first registration, for ties in queries
    bool parked_ = false;            // static, and no body can touch it: no Box2D fixture
    bool inMovingFrame_ = false;     // static, under the world's moving frame
    bool inFrameGrid_ = false;       // gridSlot_ is in the frame's grid, not the world's
    Vec2 syncedPosition_{};
    float syncedRotation_ = 0.0F;
    Vec2 syncedScale_{1, 1};
    int syncedLayer_ = 0;
};

}  // namespace engine
