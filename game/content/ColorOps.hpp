// Colour arithmetic for the generated pictures: hex colours, mixing, ramps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

namespace bobblimo::color {

using engine::Color;

constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0F) {
    return {static_cast<float>((rgb >> 16) & 0xFFU) / 255.0F, static_cast<float>((rgb >> 8) & 0xFFU) / 255.0F,
            static_cast<float>(rgb & 0xFFU) / 255.0F, alpha};
}

inline Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0F, 1.0F);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
/// Towards white by t, alpha kept.
inline Color Lighten(Color c, float t) { return Mix(c, {1.0F, 1.0F, 1.0F, c.a}, t); }
/// Towards black by t, alpha kept.
inline Color Darken(Color c, float t) { return Mix(c, {0.0F, 0.0F, 0.0F, c.a}, t); }

/// Evenly spaced stops sampled at t in [0, 1].
inline Color Ramp(const std::vector<Color>& stops, float t) {
    if (stops.size() == 1) return stops[0];
    const float f = std::clamp(t, 0.0F, 1.0F) * static_cast<float>(stops.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(f), stops.size() - 2);
    return Mix(stops[i], stops[i + 1], f - static_cast<float>(i));
}

inline float SmoothStep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0F, 1.0F);
    return t * t * (3.0F - 2.0F * t);
}

}  // namespace bobblimo::color
