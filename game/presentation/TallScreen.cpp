/*
 * Recognises tall screens by exact pixel size from a short list, in portrait only.
 */
#include "game/presentation/TallScreen.hpp"

#include <array>
#include <cmath>

namespace bobblimo {

bool TallScreen::Is(engine::Vec2 screen) {
    constexpr std::array<engine::Vec2, 3> kSizes{{{1125.0F, 2436.0F}, {828.0F, 1792.0F}, {1242.0F, 2688.0F}}};
    // Rounds first, so 1124.6 x 2436.2 still matches 1125 x 2436.
    const engine::Vec2 px{std::round(screen.x), std::round(screen.y)};
    for (const engine::Vec2& s : kSizes)
        if (px == s) return true;
    return false;
}

}  // namespace bobblimo
