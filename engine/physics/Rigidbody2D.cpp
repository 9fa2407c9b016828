/*
 * Passes a component's physics settings and commands to its Box2D body, or keeps them in fields
 * while there is none. Most setters store the value first and then forward it if body_ is set, so
 * they work before or after the body joins the world. Type, mass and rotation lock go through the
 * world's RefreshBody instead. Getters for motion and pose prefer the live body, since the solver
 * changes it during a step.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/physics/B2Convert.hpp"

namespace engine {

using b2convert::FromB2;
using b2convert::ToB2;

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    ApplySettings();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    // The body stays allocated, so inSimulation() can still be true while simulated() is false.
    simulated_ = simulated;
    if (body_ != nullptr) body_->SetEnabled(simulated);
}

Vec2 Rigidbody2D::velocity() const { return body_ != nullptr ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_ != nullptr) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_ != nullptr ? body_->GetAngularVelocity() * math::kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    // Box2D works in radians: 180 degrees per second becomes about 3.14. With rotation frozen the
    // body gets 0, but the field keeps the requested value.
    if (body_ != nullptr) body_->SetAngularVelocity(freezeRotation_ ? 0.0F : degreesPerSecond * math::kDegToRad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_ != nullptr) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    // Keeps the mass above zero: 0 or -5 becomes 0.0001.
    mass_ = std::max(1e-4F, mass);
    ApplySettings();
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::max(0.0F, drag);
    if (body_ != nullptr) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0F, drag);
    if (body_ != nullptr) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    ApplySettings();
}

void Rigidbody2D::SetContinuousCollision(bool continuous) {
    continuous_ = continuous;
    if (body_ != nullptr) body_->SetBullet(continuous);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse) {
        // An impulse changes the velocity at once; true wakes a sleeping body. Without a body,
        // repeated calls add up in impulse_.
        if (body_ != nullptr) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
        else impulse_ += force;
        return;
    }
    // Box2D clears forces after each step, so this lasts exactly one step.
    if (body_ != nullptr) body_->ApplyForceToCenter(ToB2(force), true);
    else force_ += force;
}

void Rigidbody2D::MovePosition(Vec2 position) {
    // Only records the target, so position() is unchanged by this call and a later call replaces
    // an earlier one.
    hasMoveTarget_ = true;
    movePosition_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasMoveRotation_ = true;
    moveRotation_ = degrees;
}

Vec2 Rigidbody2D::position() const {
    return body_ != nullptr ? FromB2(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    return body_ != nullptr ? body_->GetAngle() * math::kRadToDeg : transform().rotation();
}

void Rigidbody2D::ApplySettings() {
    if (world_ != nullptr) world_->RefreshBody(*this);
}

void Rigidbody2D::OnEnable() { engine().physics().AddBody(*this); }

void Rigidbody2D::OnDisable() {
    if (world_ != nullptr) world_->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
    // world_ is null if the component never joined a world.
    if (world_ != nullptr) world_->RemoveBody(*this);
}

Rigidbody2D::~Rigidbody2D() {
    if (world_ != nullptr) world_->RemoveBody(*this);
}

}  // namespace engine
