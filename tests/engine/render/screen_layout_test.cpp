/*
 * Fits a game area of a given aspect into a window and converts window points to points in that
 * area. Fit takes the window size in points and the drawable size in pixels, and centres the area
 * in pixels. A converted point is scaled by the pixel density, loses the bars and has its y turned
 * over, because window points count down from the top.
 */
#include <gtest/gtest.h>

#include "engine/render/ScreenLayout.hpp"

namespace engine {
namespace {

// aspect is width over height, and 0 means no fixed shape. The landscape row shows the rounding to
// whole pixels: 1080 × 9 / 16 = 607.5 becomes 608, leaving (1920 - 608) / 2 = 656 on each side.
struct LayoutCase {
    const char* what;
    Vec2 window;
    Vec2 drawable;
    float aspect;
    Rect area;
};

TEST(ScreenLayout, LetterboxesToTheAspect) {
    const float portrait = 9.0F / 16.0F;
    const LayoutCase cases[] = {
        {"exact fit", {540, 960}, {540, 960}, portrait, {0, 0, 540, 960}},
        {"too wide: bars left and right", {1000, 960}, {1000, 960}, portrait, {230, 0, 540, 960}},
        {"too tall: bars above and below", {540, 1200}, {540, 1200}, portrait, {0, 120, 540, 960}},
        {"high density", {540, 960}, {1080, 1920}, portrait, {0, 0, 1080, 1920}},
        {"landscape screen", {1920, 1080}, {1920, 1080}, portrait, {656, 0, 608, 1080}},
        {"no aspect fills the window", {1125, 2436}, {1125, 2436}, 0.0F, {0, 0, 1125, 2436}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenLayout l = ScreenLayout::Fit(c.window, c.drawable, c.aspect);
        EXPECT_EQ(l.gameArea(), c.area);
        EXPECT_EQ(l.screenSize(), c.area.size());
    }
}

TEST(ScreenLayout, WindowPointsBecomeScreenPointsFromTheLowerLeft) {
    // 1000 × 960 window: the game area starts 230 px in.
    const ScreenLayout l = ScreenLayout::Fit({1000, 960}, {1000, 960}, 9.0F / 16.0F);
    EXPECT_EQ(l.WindowToScreen({230, 960}), (Vec2{0, 0}));
    EXPECT_EQ(l.WindowToScreen({770, 0}), (Vec2{540, 960}));
    EXPECT_EQ(l.WindowToScreen({500, 480}), (Vec2{270, 480}));
    // Points on a bar are not pulled to the edge: x = 100 - 230 = -130 stays outside.
    EXPECT_FALSE(l.InsideGameArea(l.WindowToScreen({100, 480})));
    EXPECT_TRUE(l.InsideGameArea(l.WindowToScreen({500, 480})));
    // Fractions are of the whole window, bars included, and from the top: 0.5 × 1000 - 230 = 270
    // and 960 - 0.25 × 960 = 720.
    EXPECT_EQ(l.NormalizedToScreen({0.5F, 0.25F}), (Vec2{270, 720}));

    // On a high-density display a window point covers two pixels.
    const ScreenLayout hd = ScreenLayout::Fit({540, 960}, {1080, 1920}, 9.0F / 16.0F);
    EXPECT_EQ(hd.pixelDensity(), (Vec2{2, 2}));
    EXPECT_EQ(hd.WindowToScreen({270, 240}), (Vec2{540, 1440}));
}

}  // namespace
}  // namespace engine
