/*
 * Computes once how a game area of fixed aspect sits in the drawable pixels, then maps positions
 * into it. Both mappings scale to drawable pixels, subtract the area's top-left corner and flip y
 * against its height.
 */
#include "engine/render/ScreenLayout.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenLayout ScreenLayout::Fit(Vec2 windowPoints, Vec2 drawablePixels, float aspect) {
    ScreenLayout l;
    l.drawable_ = {std::max(0.0F, std::round(drawablePixels.x)), std::max(0.0F, std::round(drawablePixels.y))};
    // A window side of zero or less gives density 1 instead of a division by zero.
    l.density_ = {windowPoints.x > 0 ? l.drawable_.x / windowPoints.x : 1.0F,
                  windowPoints.y > 0 ? l.drawable_.y / windowPoints.y : 1.0F};
    float w = l.drawable_.x;
    float h = l.drawable_.y;
    // With 1920x1080 and aspect 4/3 the drawable is too wide, so w becomes 1440 and the left
    // margin 240.
    if (aspect > 0.0F && w > 0.0F && h > 0.0F) {
        // Whole pixels, so sprites land on the same pixel grid as the window.
        if (w / h > aspect)
            w = std::max(1.0F, std::round(h * aspect));
        else
            h = std::max(1.0F, std::round(w / aspect));
    }
    l.area_ = {std::floor((l.drawable_.x - w) * 0.5F), std::floor((l.drawable_.y - h) * 0.5F), w, h};
    return l;
}

Vec2 ScreenLayout::WindowToScreen(Vec2 windowPoint) const {
    const float px = windowPoint.x * density_.x - area_.x;
    const float py = windowPoint.y * density_.y - area_.y;
    return {px, area_.height - py};
}

Vec2 ScreenLayout::NormalizedToScreen(Vec2 fraction) const {
    const float px = fraction.x * drawable_.x - area_.x;
    const float py = fraction.y * drawable_.y - area_.y;
    return {px, area_.height - py};
}

bool ScreenLayout::InsideGameArea(Vec2 screen) const {
    return screen.x >= 0.0F && screen.y >= 0.0F && screen.x <= area_.width && screen.y <= area_.height;
}

}  // namespace engine
