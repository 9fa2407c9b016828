// An axis-aligned box in world space: what a collider covers.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

struct Bounds2D {
    Vec2 center{};
    Vec2 size{};

    [[nodiscard]] Vec2 min() const { return center - size * 0.5F; }
    [[nodiscard]] Vec2 max() const { return center + size * 0.5F; }
    [[nodiscard]] Vec2 extents() const { return size * 0.5F; }
    [[nodiscard]] bool Contains(Vec2 p) const {
        const Vec2 lo = min();
        const Vec2 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
};

}  // namespace engine
