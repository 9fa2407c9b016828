/*
 * Stores each pose relative to the parent and works out world values by recursing up the chain.
 * Setters for world values convert them through the parent into local ones, then stamp the change
 * with Touch. SetParent ties the parts together: it checks for cycles, relinks both sides,
 * restores the world pose if asked, and only then notifies the object and its components.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

Transform::Transform(GameObject& owner) : owner_(&owner), changes_(&owner.engine().transformChanges_) {}

// Applies scale, then rotation, then position, and passes the result to the parent. Local (1, 0)
// with scale 2, a turn of 180 degrees and position (5, 0) becomes (2, 0), (-2, 0) and then (3, 0)
// in the parent.
Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    const Vec2 rotated = math::Rotate(scaled, LocalTurn());
    const Vec3 inParent{localPosition_.x + rotated.x, localPosition_.y + rotated.y,
                        localPosition_.z + local.z * localScale_.z};
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // The ancestors are undone first, from the root down; this level then undoes position,
    // rotation and scale, the reverse of TransformPoint.
    const Vec3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    const Vec2 d = math::Rotate({inParent.x - localPosition_.x, inParent.y - localPosition_.y}, -localRotation_);
    // A scale of almost zero is replaced by a tiny one, so a flattened object does not cause a
    // division by zero.
    const auto safe = [](float s) { return std::abs(s) > 1e-8F ? s : 1e-8F; };
    return {d.x / safe(localScale_.x), d.y / safe(localScale_.y), (inParent.z - localPosition_.z) / safe(localScale_.z)};
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    // Position is left out, since a direction has no place. The length still carries the scales,
    // which is why right() and up() normalize.
    const Vec2 v = math::Rotate({local.x * localScale_.x, local.y * localScale_.y}, LocalTurn());
    return parent_ != nullptr ? parent_->TransformDirection(v) : v;
}

Vec3 Transform::position() const { return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

float Transform::rotation() const { return parent_ != nullptr ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float worldDegrees) {
    // Rotations add up along the chain: a world angle of 90 under a parent at 30 is stored as 60.
    localRotation_ = parent_ != nullptr ? worldDegrees - parent_->rotation() : worldDegrees;
    Touch();
}

Vec3 Transform::lossyScale() const {
    if (parent_ == nullptr) return localScale_;
    const Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    const auto slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->name() == head) {
            if (slash == std::string_view::npos) return child;
            // Several children may share a name, so when the rest of the path is missing under
            // one, the search goes on with the next.
            if (Transform* deeper = child->Find(name.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself; SetParent relies on that to
    // refuse an object as its own parent.
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

// Leaves the local pose and the change stamp alone; SetParent stamps the change once the new link
// is in place.
void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Current().Error("SetParent refused: '" + newParent->owner_->name() + "' is inside '" + owner_->name() + "'");
        return;
    }
    // Read before the links change, so OnHierarchyChanged receives the activity under the old
    // parent.
    const bool wasActive = owner_->activeInHierarchy();
    // The world pose is read only when it is to be kept.
    Vec3 worldPos;
    float worldRot = 0.0F;
    Vec3 worldScale;
    if (worldPositionStays) {
        // World values are computed through parent_, so they must be taken before detaching.
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    DetachFromParent();
    parent_ = newParent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent_ != nullptr) {
            const Vec3 ps = parent_->lossyScale();
            // World scale 2 under a parent of scale 4 is stored as 0.5. On an axis where the
            // parent's scale is almost zero, the world scale is stored undivided.
            const auto div = [](float a, float b) { return std::abs(b) > 1e-8F ? a / b : a; };
            localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        } else {
            localScale_ = worldScale;
        }
    }
    // Covers the scale written directly above, and the case where the local pose is kept but the
    // new parent moves the object in the world.
    Touch();
    owner_->OnHierarchyChanged(wasActive);
    // By index: a hook may add components.
    for (std::size_t i = 0; i < owner_->components_.size(); ++i) {
        Component& c = *owner_->components_[i];
        if (c.TakesParentChanges()) owner_->engine().Guard(c, "OnTransformParentChanged", [&c] { c.OnTransformParentChanged(); });
    }
}

}  // namespace engine
