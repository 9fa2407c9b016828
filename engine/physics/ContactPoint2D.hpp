// One point of a touching pair of solid colliders.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

struct ContactPoint2D {
    Vec2 point{};
    /// Points from the other collider towards the receiving one (the way the receiver is pushed).
    Vec2 normal{};
    /// Negative when the shapes overlap.
    float separation = 0.0F;
};

}  // namespace engine
