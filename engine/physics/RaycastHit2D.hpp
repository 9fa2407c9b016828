// One hit of a ray or segment query.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;

/// Tests false when nothing was hit (null collider).
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// World point where the ray meets the collider's surface.
    Vec2 point{};
    /// Surface normal at the point, pointing out of the collider.
    Vec2 normal{};
    /// Distance from the ray's origin to the point.
    float distance = 0.0F;
    /// Distance as a fraction of the query's length.
    float fraction = 0.0F;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
