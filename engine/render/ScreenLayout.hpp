// Where the game area sits in a window (letterboxed to one aspect) and how window points map into it.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Rect.hpp"

namespace engine {

/// Window points have their origin at the window's top-left corner (y down) and may be fewer
/// than the drawable pixels on a high-density display. Screen points are pixels of the game area
/// with the origin at its lower-left corner and y up — what Input and Camera use.
class ScreenLayout {
public:
    ScreenLayout() = default;
    /// The largest rectangle of width ÷ height = `aspect` centred in the drawable area; an aspect
    /// of 0 or less fills the whole drawable area.
    static ScreenLayout Fit(Vec2 windowPoints, Vec2 drawablePixels, float aspect);

    /// The game area in drawable pixels, measured from the drawable's top-left corner (y down).
    [[nodiscard]] const Rect& gameArea() const { return area_; }
    [[nodiscard]] Vec2 screenSize() const { return area_.size(); }
    [[nodiscard]] Vec2 drawableSize() const { return drawable_; }
    /// Drawable pixels per window point (2 on a typical high-density display).
    [[nodiscard]] Vec2 pixelDensity() const { return density_; }

    [[nodiscard]] Vec2 WindowToScreen(Vec2 windowPoint) const;
    /// A position given as fractions of the window (touch events) into screen points.
    [[nodiscard]] Vec2 NormalizedToScreen(Vec2 fraction) const;
    [[nodiscard]] bool InsideGameArea(Vec2 screen) const;

private:
    Rect area_;
    Vec2 drawable_;
    Vec2 density_{1, 1};
};

}  // namespace engine
