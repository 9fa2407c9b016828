// A colour (with alpha) that changes over a particle's life: keys at fractions of the life.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

struct GradientKey {
    float time = 0.0F;  // 0 at birth, 1 at death
    Color color;
};

class ColorGradient {
public:
    ColorGradient() = default;
    /// Keys in any order; they are sorted by time.
    ColorGradient(std::initializer_list<GradientKey> keys);

    /// Linear between the keys around `t`, held before the first and after the last; white when empty.
    [[nodiscard]] Color Evaluate(float t) const;
    [[nodiscard]] const std::vector<GradientKey>& keys() const { return keys_; }

    /// From `from` to the same colour fully transparent.
    static ColorGradient FadeOut(Color from);

private:
    std::vector<GradientKey> keys_;
};

}  // namespace engine
