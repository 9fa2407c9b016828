// An axis-aligned rectangle (position of its lower-left corner and size), in world or screen units.
#pragma once

#include <algorithm>

#include "engine/core/Math.hpp"

namespace engine {

// Holds a corner and a size, and derives the opposite corner, the centre and the overlap tests
// from them. Sizes are stored as given, so a negative width or height is possible and counts as
// empty.
struct Rect {
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;

    constexpr Rect() = default;
    constexpr Rect(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
    static constexpr Rect FromCenter(Vec2 center, Vec2 size) {
        return {center.x - size.x * 0.5F, center.y - size.y * 0.5F, size.x, size.y};
    }
    // Swapped corners are not put in order; they give a negative size.
    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    [[nodiscard]] constexpr float xMax() const { return x + width; }
    [[nodiscard]] constexpr float yMax() const { return y + height; }
    [[nodiscard]] constexpr Vec2 min() const { return {x, y}; }
    [[nodiscard]] constexpr Vec2 max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vec2 center() const { return {x + width * 0.5F, y + height * 0.5F}; }
    [[nodiscard]] constexpr Vec2 size() const { return {width, height}; }
    [[nodiscard]] constexpr bool empty() const { return width <= 0.0F || height <= 0.0F; }

    // The lower and left edges belong to the rectangle, the upper and right ones do not, so a
    // point on the border of two adjoining rectangles lies in just one.
    [[nodiscard]] constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    /// True when the two share some area; touching edges do not count.
    [[nodiscard]] constexpr bool Overlaps(const Rect& o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    [[nodiscard]] constexpr Rect Intersection(const Rect& o) const {
        const float x0 = std::max(x, o.x);
        const float y0 = std::max(y, o.y);
        const float x1 = std::min(xMax(), o.xMax());
        const float y1 = std::min(yMax(), o.yMax());
        // Spans 0..10 and 6..16 give x 6, width 4. With 0..10 and 15..20 the difference is -5,
        // clamped to 0, so separate rectangles give an empty result.
        return {x0, y0, std::max(0.0F, x1 - x0), std::max(0.0F, y1 - y0)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
