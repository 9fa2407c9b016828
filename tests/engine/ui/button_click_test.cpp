/*
 * Drives one button with simulated pointer input and checks when a click is counted and how the
 * button looks meanwhile. The fixture turns canvas points into screen pixels, queues the events
 * and steps the engine, which is when the button reacts. Press and Release each take a step, so
 * state between them can be examined.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UIFixture.hpp"

namespace engine {
namespace {

using testing::UIFixture;

// The button centre in the tests. A 300 × 120 button there covers x 390 to 690 and y 900 to 1020,
// so kOff lies well outside.
constexpr Vec2 kOn{540, 960};
constexpr Vec2 kOff{100, 100};

TEST(ButtonClick, NeedsPressAndReleaseOverIt) {
    struct Case {
        const char* what;
        Vec2 press;
        Vec2 release;
        int clicks;
    };
    for (const Case c : {Case{"press and release on it", kOn, kOn, 1}, Case{"slides off before release", kOn, kOff, 0},
                         Case{"slides on from outside", kOff, kOn, 0}, Case{"misses", kOff, kOff, 0}}) {
        // A new fixture for each case, so no press or click count carries over.
        UIFixture f;
        int clicks = 0;
        f.MakeButton("Play", kOn, {300, 120}, clicks);
        f.Press(c.press);
        f.Release(c.release);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST(ButtonClick, PressAndReleaseInOneFrameClicksOnce) {
    UIFixture f;
    int clicks = 0;
    f.MakeButton("Play", kOn, {300, 120}, clicks);
    // Queued by hand because Press and Release would each step the engine and split the pair over
    // two frames.
    f.engine.input().QueuePointerDown(f.Screen(kOn));
    f.engine.input().QueuePointerUp(f.Screen(kOn));
    f.engine.Step();
    // A further frame without input shows that the click is not delivered again.
    f.engine.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonClick, NotInteractableIgnoresThePointer) {
    UIFixture f;
    int clicks = 0;
    Button& b = f.MakeButton("Play", kOn, {300, 120}, clicks);
    b.interactable = false;
    f.Click(kOn);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b.gameObject().GetComponent<UIImage>()->stateTint, b.disabledTint);
}

TEST(ButtonClick, ShrinksWhileHeldAndComesBack) {
    UIFixture f;
    int clicks = 0;
    Button& b = f.MakeButton("Play", kOn, {300, 120}, clicks);
    f.Press(kOn);
    EXPECT_TRUE(b.isPressed());
    EXPECT_FLOAT_EQ(b.transform().localScale().x, b.pressedScale);
    // The shrunk button still takes the release at its edge as a click only if inside the shrunk box.
    const Rect held = *b.gameObject().GetComponent<UIRect>()->canvasRect();
    // The canvas rect includes the button's own scale, so the area that takes the pointer shrinks
    // with the picture.
    EXPECT_NEAR(held.width, 300.0F * b.pressedScale, 1e-3F);
    f.Release(kOn);
    EXPECT_FALSE(b.isPressed());
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.0F);
}

TEST(ButtonClick, TintFeedbackLeavesTheScaleAlone) {
    UIFixture f;
    int clicks = 0;
    Button& b = f.MakeButton("Play", kOn, {300, 120}, clicks);
    b.feedback = ButtonFeedback::Tint;
    const UIImage& image = *b.gameObject().GetComponent<UIImage>();
    f.Press(kOn);
    EXPECT_EQ(image.stateTint, b.pressedTint);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.0F);
    f.Release(kOn);
    EXPECT_EQ(image.stateTint, Color::White());
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonClick, HidingTheHeldButtonRestoresItAndNoClickFollows) {
    UIFixture f;
    int clicks = 0;
    Button& b = f.MakeButton("Play", kOn, {300, 120}, clicks);
    f.Press(kOn);
    b.gameObject().SetActive(false);
    // Checked before the next step: hiding restores the scale at once.
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.0F);
    f.Release(kOn);
    EXPECT_EQ(clicks, 0);
}

TEST(ButtonClick, ChildImageCatchesThePointerForItsButton) {
    UIFixture f;
    int clicks = 0;
    // The holder has a button but no image of its own. The icon sits at (150, 60) within it, the
    // middle of 300 × 120, and so lies under kOn.
    GameObject& holder = f.Element("Holder", kOn, {300, 120});
    Button& b = holder.AddComponent<Button>();
    b.onClick.Add([&clicks] { ++clicks; });
    f.Picture("Icon", {150, 60}, {100, 100}, &holder);
    f.Click(kOn);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
