// One static collider's shape in world space, with the exact ray and point tests Box2D would do.
#pragma once

#include <cmath>

#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;

/// A box is kept in its body's frame (position, rotation, centre, half size) so its ray test
/// follows the same steps as Box2D's polygon test; a circle is a world centre and a radius.
struct StaticShape {
    Collider2D* collider = nullptr;
    bool circle = false;
    Vec2 position{};      // body position (box) or world centre (circle)
    Vec2 rotation{1, 0};  // cosine and sine of the body angle
    Vec2 center{};        // box centre in the body frame
    Vec2 half{};          // box half size
    float radius = 0.0F;

    /// Whether the world point is inside or on the shape.
    [[nodiscard]] bool Contains(Vec2 p) const {
        if (circle) {
            const Vec2 d = p - position;
            return d.x * d.x + d.y * d.y <= radius * radius;
        }
        const Vec2 r = ToLocal(p) - center;
        return std::abs(r.x) <= half.x && std::abs(r.y) <= half.y;
    }

    /// The segment p1 -> p2 entering the shape at a fraction up to `maxFraction`; a segment starting
    /// inside does not hit. The normal points out of the shape.
    bool RayCast(Vec2 p1, Vec2 p2, float maxFraction, float& fraction, Vec2& normal) const {
        return circle ? CircleCast(p1, p2, maxFraction, fraction, normal)
                      : BoxCast(p1, p2, maxFraction, fraction, normal);
    }

    /// World bounding box.
    void Bounds(Vec2& lo, Vec2& hi) const {
        if (circle) {
            lo = position - Vec2{radius, radius};
            hi = position + Vec2{radius, radius};
            return;
        }
        const Vec2 c = position + Rotate(center);
        const float ex = std::abs(rotation.x) * half.x + std::abs(rotation.y) * half.y;
        const float ey = std::abs(rotation.y) * half.x + std::abs(rotation.x) * half.y;
        lo = c - Vec2{ex, ey};
        hi = c + Vec2{ex, ey};
    }

private:
    [[nodiscard]] Vec2 ToLocal(Vec2 w) const {
        const Vec2 d = w - position;
        return {rotation.x * d.x + rotation.y * d.y, -rotation.y * d.x + rotation.x * d.y};
    }
    [[nodiscard]] Vec2 Rotate(Vec2 v) const {
        return {rotation.x * v.x - rotation.y * v.y, rotation.y * v.x + rotation.x * v.y};
    }

    bool CircleCast(Vec2 p1, Vec2 p2, float maxFraction, float& fraction, Vec2& normal) const {
        const Vec2 s = p1 - position;
        const float b = s.x * s.x + s.y * s.y - radius * radius;
        const Vec2 r = p2 - p1;
        const float c = s.x * r.x + s.y * r.y;
        const float rr = r.x * r.x + r.y * r.y;
        const float sigma = c * c - rr * b;
        if (sigma < 0.0F || rr < 1.1920929e-7F) return false;
        float a = -(c + std::sqrt(sigma));
        if (!(0.0F <= a && a <= maxFraction * rr)) return false;
        a /= rr;
        fraction = a;
        normal = Vec2{s.x + a * r.x, s.y + a * r.y}.Normalized();
        return true;
    }

    // Box2D's polygon ray test on the four sides, in its vertex order.
    bool BoxCast(Vec2 p1, Vec2 p2, float maxFraction, float& fraction, Vec2& normal) const {
        const Vec2 a = ToLocal(p1);
        const Vec2 b = ToLocal(p2);
        const Vec2 d = b - a;
        const Vec2 r = a - center;
        const float numerators[4] = {half.y + r.y, half.x - r.x, half.y - r.y, half.x + r.x};
        const float denominators[4] = {-d.y, d.x, d.y, -d.x};
        float lower = 0.0F;
        float upper = maxFraction;
        int index = -1;
        for (int i = 0; i < 4; ++i) {
            const float num = numerators[i];
            const float den = denominators[i];
            if (den == 0.0F) {
                if (num < 0.0F) return false;
            } else if (den < 0.0F && num < lower * den) {
                lower = num / den;
                index = i;
            } else if (den > 0.0F && num < upper * den) {
                upper = num / den;
            }
            if (upper < lower) return false;
        }
        if (index < 0) return false;
        static constexpr Vec2 kNormals[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        fraction = lower;
        normal = Rotate(kNormals[index]);
        return true;
    }
};

}  // namespace engine
