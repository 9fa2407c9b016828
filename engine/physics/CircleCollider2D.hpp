// A circle collider of a radius around the collider's offset.
#pragma once

#include "engine/physics/Collider2D.hpp"

namespace engine {

/// The radius is scaled by the larger of the transform's x and y scale.
class CircleCollider2D final : public Collider2D {
public:
    [[nodiscard]] float radius() const { return radius_; }
    /// Takes effect at once; negative values become 0.
    void SetRadius(float radius);
    [[nodiscard]] Shape shape() const override { return {true, {radius_ * 2.0F, radius_ * 2.0F}}; }

private:
    float radius_ = 0.5F;
};

}  // namespace engine
