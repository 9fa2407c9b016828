// Small 2D/3D vector helpers shared by every engine folder.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0F;
    float y = 0.0F;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares the floats exactly, with no tolerance for rounding.
    constexpr bool operator==(const Vec2&) const = default;

    [[nodiscard]] constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root: to test whether a vector is shorter than 5, compare this with 25.
    [[nodiscard]] constexpr float SqrLength() const { return x * x + y * y; }
    [[nodiscard]] Vec2 Normalized() const {
        const float len = Length();
        // (3, 4) has length 5 and gives (0.6, 0.8). A vector of length 1e-6 or less gives zero,
        // which avoids dividing by zero, so callers can't count on a unit result.
        return len > 1e-6F ? Vec2{x / len, y / len} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    /// Signed angle in degrees from `from` to `to`, in (-180, 180].
    static float SignedAngle(Vec2 from, Vec2 to) {
        // The cross product goes first and the dot product second, so neither vector needs unit
        // length. From (1, 0) to (0, 2) they are 2 and 0, which gives 90; swapping the vectors
        // gives -90.
        return std::atan2(from.x * to.y - from.y * to.x, from.Dot(to)) * 57.29578F;
    }
    // t is not clamped: from (0, 0) to (10, 0), 0.5 gives x = 5 and 1.5 overshoots to 15.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    /// Mirror `dir` at a surface with the given unit normal.
    static constexpr Vec2 Reflect(Vec2 dir, Vec2 normal) { return dir - normal * (2.0F * dir.Dot(normal)); }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

/// A position with a depth, for objects whose z orders drawing or that the design places in 3D.
struct Vec3 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

    constexpr Vec3() = default;
    constexpr Vec3(float px, float py, float pz = 0.0F) : x(px), y(py), z(pz) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected and lands at depth 0.
    constexpr Vec3(Vec2 v, float pz = 0.0F) : x(v.x), y(v.y), z(pz) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    // Depth counts here; for a distance in the plane, take xy() first.
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    // A color left at its defaults is opaque white, not transparent black.
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {
constexpr float kDegToRad = 0.017453292F;
constexpr float kRadToDeg = 57.29578F;
inline float Clamp01(float v) { return std::clamp(v, 0.0F, 1.0F); }
/// The cosine and sine of a turn, for turning many vectors by one angle.
struct Turn {
    // The defaults are the cosine and sine of 0, so an unset Turn leaves vectors as they are.
    float c = 1.0F;
    float s = 0.0F;
};
inline Turn TurnOf(float degrees) {
    const float r = degrees * kDegToRad;
    return {std::cos(r), std::sin(r)};
}
// A quarter turn has c = 0 and s = 1, so (1, 0) becomes (0, 1): positive angles turn from x
// towards y.
inline Vec2 Rotate(Vec2 v, Turn t) { return {v.x * t.c - v.y * t.s, v.x * t.s + v.y * t.c}; }
// Works out the sine and cosine on each call; in a loop over one angle, call TurnOf once and pass
// the Turn.
inline Vec2 Rotate(Vec2 v, float degrees) { return Rotate(v, TurnOf(degrees)); }
}  // namespace math

}  // namespace engine
