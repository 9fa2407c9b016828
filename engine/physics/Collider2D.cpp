/*
 * Stores a collider's settings and passes changes on to the physics world. While world_ is null
 * the setters only store; enabling registers the collider with whatever is stored. Removal clears
 * world_, so disable, destroy and the destructor can follow one another.
 */
#include "engine/physics/Collider2D.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace engine {

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    // A rebuild replaces the fixture and so ends its contacts; an unchanged flag must not cause
    // that.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    density_ = std::max(0.0F, density);
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = std::max(0.0F, friction);
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::max(0.0F, bounciness);
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (world_ != nullptr) world_->RebuildCollider(*this);
}

Bounds2D Collider2D::bounds() const { return world_ != nullptr ? world_->BoundsOf(*this) : Bounds2D{}; }

bool Collider2D::OverlapPoint(Vec2 point) const { return world_ != nullptr && world_->Contains(*this, point); }

void Collider2D::OnEnable() { engine().physics().AddCollider(*this); }

void Collider2D::OnDisable() {
    if (world_ != nullptr) world_->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (world_ != nullptr) world_->RemoveCollider(*this);
}

Collider2D::~Collider2D() {
    // The subclass part is already gone here, so removal must not call shape().
    if (world_ != nullptr) world_->RemoveCollider(*this);
}

}  // namespace engine
