/*
 * Computes easing curves from closed formulas and looks their names up in a table. Evaluate clamps
 * its input and picks one formula; the bounce curves all reuse OutBounce, mirrored or split into
 * halves. A new curve needs an enumerator, a case in Evaluate and a row in ParseEase.
 */
#include "engine/core/Ease.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of the same steepness, each shifted to its own low point at 0, 0.75, 0.9375 and
// 0.984375. They meet at height 1: at t = 2 / 2.75 the second gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625F;
    constexpr float d = 2.75F;
    if (t < 1.0F / d) return n * t * t;
    if (t < 2.0F / d) { t -= 1.5F / d; return n * t * t + 0.75F; }
    if (t < 2.5F / d) { t -= 2.25F / d; return n * t * t + 0.9375F; }
    t -= 2.625F / d;
    return n * t * t + 0.984375F;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    // Outside [0, 1] the square roots of the circ curves and the fractional power in Spring could
    // get negative arguments.
    t = std::clamp(t, 0.0F, 1.0F);
    constexpr float c1 = 1.70158F;
    constexpr float c2 = c1 * 1.525F;
    constexpr float c3 = c1 + 1.0F;
    constexpr float c4 = 2.0F * kPi / 3.0F;
    constexpr float c5 = 2.0F * kPi / 4.5F;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The InOut curves run the In shape at double speed to half height, then its mirror image:
        // 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5F ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0F) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0F);
        case Ease::InOutCubic: return t < 0.5F ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0F) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0F);
        case Ease::InOutQuart: return t < 0.5F ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0F) / 2;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        // The power alone would give 2^-10, about 0.001, at t = 0, so the end point is returned
        // exactly.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0F, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0F, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5F ? std::pow(2.0F, 20 * t - 10) / 2 : (2 - std::pow(2.0F, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5F ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0F)) + 1) / 2;
        // Dips below 0 before rising, to about -0.088 at t = 0.5, and OutBack overshoots 1 by the
        // same amount; callers must accept results outside [0, 1].
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0F) + c1 * std::pow(t - 1, 2.0F);
        case Ease::InOutBack:
            return t < 0.5F ? (std::pow(2 * t, 2.0F) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0F) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5F ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::InElastic:
            if (t <= 0 || t >= 1) return t;
            // A sine with a period of 0.3 in t, growing with the power of two; the phase makes it
            // reach 1 at t = 1.
            return -std::pow(2.0F, 10 * t - 10) * std::sin((t * 10 - 10.75F) * c4);
        case Ease::OutElastic:
            if (t <= 0 || t >= 1) return t;
            return std::pow(2.0F, -10 * t) * std::sin((t * 10 - 0.75F) * c4) + 1;
        case Ease::InOutElastic:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5F ? -(std::pow(2.0F, 20 * t - 10) * std::sin((20 * t - 11.125F) * c5)) / 2
                            : (std::pow(2.0F, -20 * t + 10) * std::sin((20 * t - 11.125F) * c5)) / 2 + 1;
        case Ease::Spring: {
            // Already passes 1 at t = 0.5, with about 1.05, and settles back as the (1 - t)
            // factors fade.
            const float s = (std::sin(t * kPi * (0.2F + 2.5F * t * t * t)) * std::pow(1.0F - t, 2.2F) + t) * (1.0F + 1.2F * (1.0F - t));
            return t >= 1 ? 1 : s;
        }
    }
    // Reached only by a value that is no enumerator, which then behaves like Linear.
    return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
    std::string key;
    // The cast matters because tolower is undefined for negative char values.
    for (char c : name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Searching backwards from position 0 can match only at the start, so "easeOutQuad" becomes
    // "outquad".
    if (key.rfind("ease", 0) == 0) key.erase(0, 4);
    // Keys must be lower case and without the prefix. The array size has to equal the number of
    // rows, since a spare row would hold a null name that the comparison below cannot take.
    static const std::array<std::pair<const char*, Ease>, 29> kNames{{
        {"linear", Ease::Linear}, {"inquad", Ease::InQuad}, {"outquad", Ease::OutQuad}, {"inoutquad", Ease::InOutQuad},
        {"incubic", Ease::InCubic}, {"outcubic", Ease::OutCubic}, {"inoutcubic", Ease::InOutCubic},
        {"inquart", Ease::InQuart}, {"outquart", Ease::OutQuart}, {"inoutquart", Ease::InOutQuart},
        {"insine", Ease::InSine}, {"outsine", Ease::OutSine}, {"inoutsine", Ease::InOutSine},
        {"inexpo", Ease::InExpo}, {"outexpo", Ease::OutExpo}, {"inoutexpo", Ease::InOutExpo},
        {"incirc", Ease::InCirc}, {"outcirc", Ease::OutCirc}, {"inoutcirc", Ease::InOutCirc},
        {"inback", Ease::InBack}, {"outback", Ease::OutBack}, {"inoutback", Ease::InOutBack},
        {"inbounce", Ease::InBounce}, {"outbounce", Ease::OutBounce}, {"inoutbounce", Ease::InOutBounce},
        {"inelastic", Ease::InElastic}, {"outelastic", Ease::OutElastic}, {"inoutelastic", Ease::InOutElastic},
        {"spring", Ease::Spring},
    }};
    for (const auto& [n, e] : kNames)
        if (key == n) return e;
    return std::nullopt;
}

}  // namespace engine
