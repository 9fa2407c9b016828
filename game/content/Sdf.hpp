// Signed distances (pixels, negative inside) of the shapes the game's pictures are made of.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Math.hpp"

namespace bobblimo::sdf {

using engine::Vec2;

inline float Circle(Vec2 p, Vec2 c, float r) { return Vec2::Distance(p, c) - r; }

/// An ellipse turned `degrees` clockwise on screen; the distance is approximate but smooth.
inline float Ellipse(Vec2 p, Vec2 c, Vec2 radii, float degrees = 0.0F) {
    const Vec2 q = engine::math::Rotate(p - c, -degrees);
    const Vec2 n{q.x / radii.x, q.y / radii.y};
    return (n.Length() - 1.0F) * std::min(radii.x, radii.y);
}

inline float RoundBox(Vec2 p, Vec2 c, Vec2 half, float r) {
    const Vec2 q{std::abs(p.x - c.x) - half.x + r, std::abs(p.y - c.y) - half.y + r};
    const Vec2 outside{std::max(q.x, 0.0F), std::max(q.y, 0.0F)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0F) - r;
}

inline float Segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float len2 = ba.SqrLength();
    const float h = len2 > 0.0F ? std::clamp(pa.Dot(ba) / len2, 0.0F, 1.0F) : 0.0F;
    return (pa - ba * h).Length();
}

/// Distance to the circular arc of radius r about c from angle a0 to a1 (radians, screen angles:
/// 0 points right, positive turns clockwise because y points down).
inline float Arc(Vec2 p, Vec2 c, float r, float a0, float a1) {
    const Vec2 d = p - c;
    constexpr float kTwoPi = 6.2831853F;
    float a = std::atan2(d.y, d.x);
    while (a < a0) a += kTwoPi;
    while (a > a0 + kTwoPi) a -= kTwoPi;
    if (a <= a1) return std::abs(d.Length() - r);
    const Vec2 e0 = c + Vec2{std::cos(a0), std::sin(a0)} * r;
    const Vec2 e1 = c + Vec2{std::cos(a1), std::sin(a1)} * r;
    return std::min(Vec2::Distance(p, e0), Vec2::Distance(p, e1));
}

/// Exact distance to a simple polygon (any winding).
inline float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = (p - v[0]).SqrLength();
    float s = 1.0F;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const float h = std::clamp(w.Dot(e) / std::max(e.SqrLength(), 1e-9F), 0.0F, 1.0F);
        d = std::min(d, (w - e * h).SqrLength());
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

/// Smooth union of two distances over `k` pixels.
inline float SmoothMin(float a, float b, float k) {
    const float h = std::clamp(0.5F + 0.5F * (b - a) / k, 0.0F, 1.0F);
    return b + (a - b) * h - k * h * (1.0F - h);
}

/// Points of a star with `n` tips, the first tip straight up.
inline std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int n = 5, float turnDegrees = 0.0F) {
    std::vector<Vec2> pts;
    pts.reserve(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n * 2; ++i) {
        const float a = (turnDegrees - 90.0F) * engine::math::kDegToRad + std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return pts;
}

}  // namespace bobblimo::sdf
