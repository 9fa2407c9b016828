/*
 * Keeps colour keys sorted by time and blends linearly between the two that surround a given
 * moment.
 */
#include "engine/particles/ColorGradient.hpp"

#include <algorithm>

namespace engine {

ColorGradient::ColorGradient(std::initializer_list<GradientKey> keys) : keys_(keys) {
    // The sort is stable so that keys sharing a time keep their given order, which makes a hard
    // colour step possible.
    std::stable_sort(keys_.begin(), keys_.end(), [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color ColorGradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::White();
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const GradientKey& b = keys_[i];
        // The first key at or after `t` ends the search: with keys at 0, 0.5 and 1, t = 0.75
        // blends the last two with f = 0.5.
        if (t > b.time) continue;
        const GradientKey& a = keys_[i - 1];
        const float span = b.time - a.time;
        const float f = span > 0.0F ? (t - a.time) / span : 1.0F;
        return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
    }
    return keys_.back().color;
}

ColorGradient ColorGradient::FadeOut(Color from) {
    return ColorGradient{{0.0F, from}, {1.0F, {from.r, from.g, from.b, 0.0F}}};
}

}  // namespace engine
