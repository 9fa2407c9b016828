// Named easing curves for tweens ("linear", "easeOutQuad", "easeInOutSine", "spring", ...).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce, InElastic, OutElastic, InOutElastic, Spring
};

/// Maps t in [0, 1] through the curve; every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);
/// Accepts "linear", "easeOutQuad", "OutQuad", "easeInOutSine", "spring" and so on (case-insensitive).
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
