// The game area's proportions in a window: letterboxed to the reference, or filling an upright phone.
#include <gtest/gtest.h>

#include "engine/render/ScreenLayout.hpp"
#include "engine/sdl/SdlWindowConfig.hpp"

namespace {

// tallest is the narrowest width over height the layout can take; 0 switches filling off and keeps
// the reference.
struct AspectCase {
    const char* what;
    float tallest;
    float width;
    float height;
    float expected;
};

TEST(WindowAspect, UprightPhonesFillTheWindowOthersKeepTheReference) {
    constexpr float kReference = 9.0F / 16.0F;
    // About 0.461. A 390 x 844 window has 0.462, between this and 0.5625, so its own shape is
    // used; 300 x 900 has 0.333 and is held at this limit.
    constexpr float kTallest = 1.0F / 2.17F;
    const AspectCase cases[] = {
        {"desktop default, a tall window keeps bars", 0.0F, 390, 844, kReference},
        {"a 390 x 844 phone fills", kTallest, 390, 844, 390.0F / 844.0F},
        {"a 9:16 window is the reference itself", kTallest, 540, 960, kReference},
        {"a landscape page gets bars at the sides", kTallest, 1280, 720, kReference},
        {"taller than the tallest layout: bars above and below", kTallest, 300, 900, kTallest},
        {"an empty window falls back to the reference", kTallest, 0, 0, kReference},
    };
    for (const AspectCase& c : cases) {
        engine::SdlWindowConfig config;
        config.tallestAspect = c.tallest;
        EXPECT_FLOAT_EQ(config.AspectFor(c.width, c.height), c.expected) << c.what;
    }
}

TEST(WindowAspect, APhoneWindowLeavesNoBars) {
    engine::SdlWindowConfig config;
    config.tallestAspect = 1.0F / 2.17F;
    // 390 x 844 points at 3 pixels each, as a phone's browser reports them.
    const engine::ScreenLayout layout =
        engine::ScreenLayout::Fit({390, 844}, {1170, 2532}, config.AspectFor(390, 844));
    // The aspect passed to Fit is the window's own, so the game area covers all 390 × 3 by 844 × 3
    // pixels.
    EXPECT_FLOAT_EQ(layout.gameArea().width, 1170.0F);
    EXPECT_FLOAT_EQ(layout.gameArea().height, 2532.0F);
    EXPECT_FLOAT_EQ(layout.pixelDensity().x, 3.0F);
}

}  // namespace
