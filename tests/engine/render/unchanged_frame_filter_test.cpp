/*
 * Puts a filter in front of an offscreen screen and checks that a frame equal to the one already
 * shown does not reach it. The helper draws a complete frame through the filter, and the screen's
 * own counters tell how many got through. Reading the pixels of a held-back frame, or invalidating
 * the filter before the next one, makes it draw again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/OffscreenBackend.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/UnchangedFrameFilter.hpp"

namespace engine {
namespace {

struct Filtered {
    // Declared before the filter, which is built from it: members are initialised in order of
    // declaration.
    std::shared_ptr<OffscreenBackend> screen = std::make_shared<OffscreenBackend>(Vec2{40, 40}, true);
    UnchangedFrameFilter filter{screen};
    Sprite dot;

    Filtered() {
        dot.name = "dot";
        dot.image = Image(4, 4, Rgba8{255, 0, 0, 255});
        dot.uid = 1;
    }
    void Frame(Vec2 at, const char* label = "7") {
        filter.BeginFrame(Color::Black());
        ImageDraw d;
        d.sprite = &dot;
        d.center = at;
        d.size = {4, 4};
        filter.DrawImage(d);
        TextDraw t;
        t.text = label;
        t.box = {0, 0, 20, 10};
        filter.DrawText(t);
        filter.EndFrame();
        filter.Present();
    }
};

TEST(UnchangedFrameFilter, HoldsBackOnlyFramesThatRepeatTheOneShown) {
    Filtered f;
    f.Frame({10, 10});
    EXPECT_FALSE(f.filter.heldBack());
    f.Frame({10, 10});
    EXPECT_TRUE(f.filter.heldBack());
    EXPECT_EQ(f.screen->framesEnded(), 1);
    EXPECT_EQ(f.screen->framesPresented(), 1);

    // Any difference is drawn: a moved picture, a new text, a re-registered picture, a new size.
    f.Frame({10, 11});
    EXPECT_FALSE(f.filter.heldBack());
    f.Frame({10, 11}, "8");
    EXPECT_FALSE(f.filter.heldBack());
    // Nothing but the uid changes, as when a name is registered again, and that must be enough to
    // draw the frame.
    f.dot.uid = 2;
    f.Frame({10, 11}, "8");
    EXPECT_FALSE(f.filter.heldBack());
    f.screen->SetSize({50, 50});
    f.Frame({10, 11}, "8");
    EXPECT_FALSE(f.filter.heldBack());
    // The first frame and the four changed ones; the single repeat was held back.
    EXPECT_EQ(f.screen->framesPresented(), 5);
    EXPECT_EQ(f.filter.heldBackFrames(), 1U);

    f.filter.Invalidate();  // the window was exposed: draw again whatever it holds
    f.Frame({10, 11}, "8");
    EXPECT_FALSE(f.filter.heldBack());
}

TEST(UnchangedFrameFilter, ReadingAHeldBackFrameDrawsItAgain) {
    Filtered f;
    f.Frame({10, 10});
    f.Frame({10, 10});
    ASSERT_TRUE(f.filter.heldBack());
    Image shot;
    ASSERT_TRUE(f.filter.ReadPixels(shot));
    EXPECT_EQ(f.screen->framesEnded(), 2);  // drawn once more, since a flip may have spoilt the buffer
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) red += shot.At(x, y).r == 255 ? 1 : 0;
    EXPECT_EQ(red, 16);  // the 4 x 4 dot
    // The redraw fills the buffer for reading but is not presented.
    EXPECT_EQ(f.screen->framesPresented(), 1);
}

}  // namespace
}  // namespace engine
