// The notched tall screens that get their own interface layouts.
#pragma once

#include "engine/core/Math.hpp"

namespace bobblimo {

class TallScreen {
public:
    /// 1125 × 2436, 828 × 1792 or 1242 × 2688 pixels (width × height).
    [[nodiscard]] static bool Is(engine::Vec2 screen);
};

}  // namespace bobblimo
