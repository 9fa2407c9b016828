// One static collider's shape in world space, with the exact ray and point tests Box2D would do.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;
class GameObject;

/// A segment from p1 to p2 with its direction, prepared once per query.
struct Segment {
    Vec2 p1{};
    Vec2 p2{};
    Vec2 d{};
    Vec2 inv{};  // 1 / d per axis, 0 where d is 0
    float dd = 0.0F;
    Segment(Vec2 from, Vec2 to)
        : p1(from),
          p2(to),
          d(to - from),
          inv(d.x != 0.0F ? 1.0F / d.x : 0.0F, d.y != 0.0F ? 1.0F / d.y : 0.0F),
          dd(d.x * d.x + d.y * d.y) {}
};

/// Whether the segment p1 + t d, t from 0 to `maxT`, meets the axis-aligned box lo..hi (edges
/// included); [t0, t1] is then the part of it inside the box.
inline bool SegmentMeetsBox(Vec2 p1, Vec2 d, float maxT, Vec2 lo, Vec2 hi, float& t0, float& t1) {
    t0 = 0.0F;
    t1 = maxT;
    const float p[2] = {p1.x, p1.y};
    const float dir[2] = {d.x, d.y};
    const float l[2] = {lo.x, lo.y};
    const float h[2] = {hi.x, hi.y};
    for (int i = 0; i < 2; ++i) {
        if (dir[i] == 0.0F) {
            if (p[i] < l[i] || p[i] > h[i]) return false;
            continue;
        }
        float a = (l[i] - p[i]) / dir[i];
        float b = (h[i] - p[i]) / dir[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

/// A box is kept in its body's frame (position, rotation, centre, half size) so its ray test
/// follows the same steps as Box2D's polygon test; a circle is a world centre and a radius.
struct StaticShape {
    Collider2D* collider = nullptr;
    const GameObject* owner = nullptr;  // the collider's object, for its layer
    bool circle = false;
    bool aligned = false;  // box not turned: its frame is the world's
    Vec2 position{};       // body position (box) or world centre (circle)
    Vec2 rotation{1, 0};   // cosine and sine of the body angle
    Vec2 center{};         // box centre in the body frame
    Vec2 half{};           // box half size
    float radius = 0.0F;

    enum class Cast { Miss, Hit, Inside };

    /// The segment p1 -> p2 entering the shape at a fraction up to `maxFraction`. A segment starting
    /// inside (or on the edge) is Inside when `startInside`, else tested like any other: from
    /// inside it never enters. The normal points out of the shape.
    Cast RayCast(const Segment& seg, float maxFraction, bool startInside, float& fraction, Vec2& normal) const {
        return circle ? CircleCast(seg, maxFraction, startInside, fraction, normal)
                      : BoxCast(seg, maxFraction, startInside, fraction, normal);
    }

    /// Whether a circle meets the shape, a box counting as `skin` wider all round (its rounded
    /// edge), with the small tolerance of a distance test.
    [[nodiscard]] bool OverlapsCircle(Vec2 c, float r, float skin) const {
        constexpr float kTolerance = 10.0F * std::numeric_limits<float>::epsilon();
        if (circle) return (c - position).Length() - radius - r < kTolerance;
        const Vec2 local = ToLocal(c) - center;
        const Vec2 nearest{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y)};
        return (local - nearest).Length() - r - skin < kTolerance;
    }

    /// Whether the point lies inside the shape (a box without its skin).
    [[nodiscard]] bool Contains(Vec2 p) const {
        if (circle) return (p - position).SqrLength() <= radius * radius;
        const Vec2 local = ToLocal(p) - center;
        return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
    }

    /// World centre and radius of a circle around the shape.
    void BoundingCircle(Vec2& c, float& r) const {
        c = circle ? position : position + Rotate(center);
        r = circle ? radius : half.Length();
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

    // Box2D's hit rule, but measured from the closest approach so grazing hits far away keep their
    // precision.
    Cast CircleCast(const Segment& seg, float maxFraction, bool startInside, float& fraction, Vec2& normal) const {
        const Vec2 s = seg.p1 - position;
        const float rr2 = radius * radius;
        if (startInside && s.x * s.x + s.y * s.y <= rr2) return Cast::Inside;
        if (seg.dd < 1.1920929e-7F) return Cast::Miss;
        const float closest = -(s.x * seg.d.x + s.y * seg.d.y) / seg.dd;
        const Vec2 q{s.x + closest * seg.d.x, s.y + closest * seg.d.y};
        const float chord2 = rr2 - (q.x * q.x + q.y * q.y);
        if (chord2 < 0.0F) return Cast::Miss;
        const float a = closest - std::sqrt(chord2 / seg.dd);
        if (!(0.0F <= a && a <= maxFraction)) return Cast::Miss;
        fraction = a;
        normal = Vec2{s.x + a * seg.d.x, s.y + a * seg.d.y}.Normalized();
        return Cast::Hit;
    }

    // The same test for a box in the world's frame, as slabs, with the segment's inverse direction.
    Cast AlignedBoxCast(const Segment& seg, float maxFraction, bool startInside, float& fraction, Vec2& normal) const {
        constexpr float kInf = std::numeric_limits<float>::infinity();
        const Vec2 r = seg.p1 - position - center;
        if (startInside && std::abs(r.x) <= half.x && std::abs(r.y) <= half.y) return Cast::Inside;
        const auto slab = [](float rv, float h, float dv, float inv, float& enter, float& exit) {
            if (dv == 0.0F) {
                enter = std::abs(rv) <= h ? -kInf : kInf;
                exit = kInf;
                return;
            }
            const float a = (-h - rv) * inv;
            const float b = (h - rv) * inv;
            enter = dv > 0.0F ? a : b;
            exit = dv > 0.0F ? b : a;
        };
        float enterX = 0.0F;
        float exitX = 0.0F;
        float enterY = 0.0F;
        float exitY = 0.0F;
        slab(r.x, half.x, seg.d.x, seg.inv.x, enterX, exitX);
        slab(r.y, half.y, seg.d.y, seg.inv.y, enterY, exitY);
        const float enter = std::max(enterX, enterY);
        const float exit = std::min(std::min(exitX, exitY), maxFraction);
        if (!(enter > 0.0F) || enter > exit) return Cast::Miss;  // starting inside or on it is no hit either
        fraction = enter;
        normal =
            enterY >= enterX ? Vec2{0.0F, seg.d.y > 0.0F ? -1.0F : 1.0F} : Vec2{seg.d.x > 0.0F ? -1.0F : 1.0F, 0.0F};
        return Cast::Hit;
    }

    Cast BoxCast(const Segment& seg, float maxFraction, bool startInside, float& fraction, Vec2& normal) const {
        if (aligned) return AlignedBoxCast(seg, maxFraction, startInside, fraction, normal);
        const Vec2 a = ToLocal(seg.p1);
        const Vec2 r = a - center;
        if (startInside && std::abs(r.x) <= half.x && std::abs(r.y) <= half.y) return Cast::Inside;
        const Vec2 d = ToLocal(seg.p2) - a;
        const float numerators[4] = {half.y + r.y, half.x - r.x, half.y - r.y, half.x + r.x};
        const float denominators[4] = {-d.y, d.x, d.y, -d.x};
        float lower = 0.0F;
        float upper = maxFraction;
        int index = -1;
        for (int i = 0; i < 4; ++i) {
            const float num = numerators[i];
            const float den = denominators[i];
            if (den == 0.0F) {
                if (num < 0.0F) return Cast::Miss;
            } else if (den < 0.0F && num < lower * den) {
                lower = num / den;
                index = i;
            } else if (den > 0.0F && num < upper * den) {
                upper = num / den;
            }
            if (upper < lower) return Cast::Miss;
        }
        if (index < 0) return Cast::Miss;
        static constexpr Vec2 kNormals[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        fraction = lower;
        normal = Rotate(kNormals[index]);
        return Cast::Hit;
    }
};

}  // namespace engine
