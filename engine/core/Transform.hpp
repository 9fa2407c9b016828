// Position, z rotation and scale of a game object within its parent, and the hierarchy links.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/FloatBits.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

/// Every game object has exactly one. Rotation is about z in degrees. World values are computed
/// through the parent chain on request.
class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }

    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
    [[nodiscard]] float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; Touch(); }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }

    [[nodiscard]] Vec3 position() const;
    void SetPosition(Vec3 world);
    /// World z rotation in degrees.
    [[nodiscard]] float rotation() const;
    void SetRotation(float worldDegrees);
    /// Product of the scales up the chain (exact while rotations keep axes aligned).
    [[nodiscard]] Vec3 lossyScale() const;

    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    void Rotate(float degrees) { localRotation_ += degrees; Touch(); }

    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;
    /// Rotates (and scales) a direction from local into world space.
    [[nodiscard]] Vec2 TransformDirection(Vec2 local) const;
    /// The world direction of local +x and +y.
    [[nodiscard]] Vec2 right() const { return TransformDirection({1, 0}).Normalized(); }
    [[nodiscard]] Vec2 up() const { return TransformDirection({0, 1}).Normalized(); }

    /// The engine's transformChanges() count at this transform's last own pose or parent change;
    /// the world pose can only have changed since if this or an ancestor's stamp is newer.
    [[nodiscard]] std::uint64_t changeStamp() const { return changeStamp_; }
    /// Whether the world pose may have changed since the count was `stamp`: this or an ancestor's
    /// stamp is newer.
    [[nodiscard]] bool ChangedSince(std::uint64_t stamp) const {
        for (const Transform* t = this; t != nullptr; t = t->parent_)
            if (t->changeStamp_ > stamp) return true;
        return false;
    }

    [[nodiscard]] Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world position, rotation and scale are kept.
    /// A null parent makes the object a root. Refuses (and logs) a parent inside its own subtree.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    /// A direct child by name; "a/b" walks down the path.
    [[nodiscard]] Transform* Find(std::string_view name) const;
    [[nodiscard]] Transform& root();
    [[nodiscard]] bool IsChildOf(const Transform& other) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    // Stamps pose changes from an engine-wide count, so physics can skip re-reading unmoved colliders.
    void Touch() { changeStamp_ = ++*changes_; }
    /// The local rotation's cosine and sine, worked out again only when it changed: a field's
    /// parent turns hundreds of children's points a frame by the same angle.
    [[nodiscard]] math::Turn LocalTurn() const {
        const auto bits = FloatBits(localRotation_);
        if (bits != turnBits_) {
            turnBits_ = bits;
            turn_ = math::TurnOf(localRotation_);
        }
        return turn_;
    }

    GameObject* owner_;
    std::uint64_t* changes_;
    std::uint64_t changeStamp_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0F;
    Vec3 localScale_{1, 1, 1};
    mutable std::uint32_t turnBits_ = 0;  // of 0.0F, whose turn is exact
    mutable math::Turn turn_;
};

}  // namespace engine
