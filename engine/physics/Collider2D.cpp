/*
 * Links a collider's settings to its Box2D fixture. Setters store the value and ask the physics
 * world for a rebuild, while queries bring transforms up to date before reading the fixture.
 */
#include "engine/physics/Collider2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/physics/B2Convert.hpp"

namespace engine {

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    // An unchanged flag returns early to avoid a needless rebuild.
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
    // Outside the physics world the new value is only stored; there is no fixture to rebuild.
    if (world_ != nullptr) world_->RebuildCollider(*this);
}

Bounds2D Collider2D::bounds() const {
    if (world_ == nullptr || fixture_ == nullptr) return {};
    // Without this, an object moved since the last sync would be measured at its old place.
    world_->SyncTransforms();
    b2AABB box;
    fixture_->GetShape()->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
    // Box2D pads polygons with a thin skin; the bounds are of the box itself.
    const float skin = fixture_->GetType() == b2Shape::e_polygon ? fixture_->GetShape()->m_radius : 0.0F;
    // The skin is taken off each side, so lower corners move up and upper corners move down;
    // circles use 0 because their radius is their real size.
    const Vec2 lo = b2convert::FromB2(box.lowerBound) + Vec2{skin, skin};
    const Vec2 hi = b2convert::FromB2(box.upperBound) - Vec2{skin, skin};
    return {(lo + hi) * 0.5F, hi - lo};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (world_ == nullptr || fixture_ == nullptr) return false;
    world_->SyncTransforms();
    return fixture_->TestPoint(b2convert::ToB2(point));
}

void Collider2D::OnEnable() { engine().physics().AddCollider(*this); }

void Collider2D::OnDisable() {
    if (world_ != nullptr) world_->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (world_ != nullptr) world_->RemoveCollider(*this);
}

Collider2D::~Collider2D() {
    // Covers a collider destroyed while still registered, so the world keeps no dangling pointer.
    if (world_ != nullptr) world_->RemoveCollider(*this);
}

}  // namespace engine
