// A simulated body: dynamic (moved by forces and gravity) or kinematic (moved by its velocity).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/PhysicsWorld.hpp"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D : std::uint8_t { Dynamic, Kinematic, Static };
enum class RigidbodyInterpolation2D : std::uint8_t { None, Interpolate, Extrapolate };
enum class ForceMode2D : std::uint8_t { Force, Impulse };

/// Joins the physics while enabled on an active object, taking the object's colliders with it;
/// removing or disabling it turns them back into static colliders. Values may be set before or
/// after it joins. Moving the transform by hand teleports the body at the next step or query.
class Rigidbody2D final : public Component {
public:
    [[nodiscard]] RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    [[nodiscard]] bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    /// True: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    /// A body that is not simulated has no contacts and is not found by queries.
    [[nodiscard]] bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    [[nodiscard]] Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    [[nodiscard]] float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    [[nodiscard]] float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// The body's mass, independent of collider sizes; 1 by default.
    [[nodiscard]] float mass() const { return mass_; }
    void SetMass(float mass);
    /// Linear damping.
    [[nodiscard]] float drag() const { return drag_; }
    void SetDrag(float drag);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    [[nodiscard]] bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    /// Continuous collision for fast bodies so they do not pass through thin solid colliders.
    [[nodiscard]] bool continuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool continuous);
    /// How a renderer should smooth the body between steps; the step writes the transform either way.
    [[nodiscard]] RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }

    /// A force (or impulse) for the next step only, applied at the centre of mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Sets the position the body has from the next step on (kinematic bodies sweep there).
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);
    /// The body's world position and rotation as the simulation has them.
    [[nodiscard]] Vec2 position() const;
    [[nodiscard]] float rotation() const;
    [[nodiscard]] bool inSimulation() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Rigidbody2D() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    void ApplySettings();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    bool continuous_ = false;
    float gravityScale_ = 1.0F;
    float mass_ = 1.0F;
    float drag_ = 0.0F;
    float angularDrag_ = 0.05F;
    Vec2 velocity_{};          // kept while not in the simulation
    float angularVelocity_ = 0.0F;
    Vec2 force_{};             // this step's force
    Vec2 impulse_{};

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;  // the fixtures on body_
    Vec2 writtenPosition_{};   // the pose last written to (or read from) the transform
    float writtenRotation_ = 0.0F;
    Vec2 syncedScale_{1, 1};
    bool hasMoveTarget_ = false;
    Vec2 movePosition_{};
    bool hasMoveRotation_ = false;
    float moveRotation_ = 0.0F;
    bool steady_ = false;          // the last sync left nothing to push for an unchanged transform
    std::uint64_t syncedAt_ = 0;   // the engine's transform change count at that sync
};

}  // namespace engine
