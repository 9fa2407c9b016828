/*
 * Checks how Input turns queued events into per-frame state. Queue calls only store events;
 * BeginFrame applies them in order and works out the flags that the getters report until the next
 * BeginFrame. The down and up flags tell what happened during the frame, while held tells the
 * state at its end, so the three can combine in ways that look odd at first. Each test therefore
 * queues, begins a frame and then reads, in that order.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"

namespace engine {
namespace {

// The three answers for one button, read together so that a check covers the whole combination.
struct PointerState {
    bool down;
    bool held;
    bool up;
};

PointerState Pointer(const Input& input, int button = 0) {
    return {input.GetMouseButtonDown(button), input.GetMouseButton(button), input.GetMouseButtonUp(button)};
}

// A macro and not a function, so a failure is reported at the line of the test that used it. The
// do-while makes a use with its semicolon a single statement.
#define EXPECT_POINTER(input, d, h, u)                  \
    do {                                                \
        const PointerState s = Pointer(input);          \
        EXPECT_EQ(s.down, d) << "down";                 \
        EXPECT_EQ(s.held, h) << "held";                 \
        EXPECT_EQ(s.up, u) << "up";                     \
    } while (false)

TEST(InputPointer, DownHeldUpAcrossFrames) {
    Input input;
    input.QueuePointerDown({10, 20});
    input.BeginFrame();
    EXPECT_POINTER(input, true, true, false);
    EXPECT_EQ(input.mousePosition(), Vec2(10, 20));

    input.QueuePointerMove({30, 40});
    input.BeginFrame();
    EXPECT_POINTER(input, false, true, false);
    EXPECT_EQ(input.mousePosition(), Vec2(30, 40));

    // A frame without events keeps the button held and the position, but does not repeat the down
    // flag.
    input.BeginFrame();
    EXPECT_POINTER(input, false, true, false);

    input.QueuePointerUp({35, 45});
    input.BeginFrame();
    EXPECT_POINTER(input, false, false, true);
    EXPECT_EQ(input.mousePosition(), Vec2(35, 45));

    input.BeginFrame();
    EXPECT_POINTER(input, false, false, false);
    EXPECT_EQ(input.mousePosition(), Vec2(35, 45));  // kept after release
}

TEST(InputPointer, PressAndReleaseInOneFrameGiveBothFlags) {
    Input input;
    input.QueuePointerDown({1, 1});
    input.QueuePointerUp({2, 2});
    input.BeginFrame();
    // The button is up again when the frame ends, so held is false although it went down; a click
    // shorter than a frame is still seen through its two flags.
    EXPECT_POINTER(input, true, false, true);
    input.BeginFrame();
    EXPECT_POINTER(input, false, false, false);
}

TEST(InputPointer, ReleaseAndPressAgainInOneFrameStaysHeld) {
    Input input;
    input.QueuePointerDown({1, 1});
    input.BeginFrame();
    input.QueuePointerUp({1, 1});
    input.QueuePointerDown({5, 5});
    input.BeginFrame();
    // The button went up and down again and ends the frame pressed, so all three flags are set.
    EXPECT_POINTER(input, true, true, true);
}

TEST(InputPointer, EventsQueuedAfterBeginFrameWaitForTheNextFrame) {
    Input input;
    input.BeginFrame();
    input.QueuePointerDown({1, 1});
    // The event is stored but not applied yet, so the state stays the same for everyone who reads
    // it during this frame.
    EXPECT_POINTER(input, false, false, false);
    input.BeginFrame();
    EXPECT_POINTER(input, true, true, false);
}

TEST(InputPointer, ButtonsAreSeparateAndOutOfRangeIsFalse) {
    Input input;
    input.QueuePointerDown({1, 1}, 1);
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(-1));
    // The count is one past the last valid button, so this and -1 test both ends of the range.
    EXPECT_FALSE(input.GetMouseButton(Input::kMouseButtons));
    input.QueuePointerDown({1, 1}, 7);  // ignored, but it still moves the pointer
    input.QueuePointerMove({3, 3});
    input.BeginFrame();
    EXPECT_EQ(input.mousePosition(), Vec2(3, 3));
}

TEST(InputPointer, AReleaseWithoutAPressIsNoClick) {
    Input input;
    // No press came before, so there is nothing to release and the up flag stays clear.
    input.QueuePointerUp({1, 1});
    input.BeginFrame();
    EXPECT_POINTER(input, false, false, false);
}

TEST(InputKeys, DownHeldUpAndRepeatsDoNotPressAgain) {
    Input input;
    input.QueueKeyDown(Key::Escape);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    EXPECT_FALSE(input.GetKeyDown(Key::Space));

    input.QueueKeyDown(Key::Escape);  // auto-repeat
    input.BeginFrame();
    // The key is already held, so a repeated key-down event is not a new press.
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));

    input.QueueKeyUp(Key::Escape);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));

    // As with the buttons, a press and release within one frame set both flags and leave the key
    // not held.
    input.QueueKeyDown(Key::F11);
    input.QueueKeyUp(Key::F11);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::F11));
    EXPECT_TRUE(input.GetKeyUp(Key::F11));
    EXPECT_FALSE(input.GetKey(Key::F11));
    // Key::Count comes after the real keys and is answered with false, like a button out of range.
    EXPECT_FALSE(input.GetKey(Key::Count));
}

TEST(InputKeys, ReleaseAllLetsGoOfEverything) {
    Input input;
    input.QueueKeyDown(Key::S);
    input.QueuePointerDown({4, 4});
    input.QueueTouch(3, {5, 5}, TouchPhase::Began);
    input.BeginFrame();
    // This is queued like the other events and takes effect at the next BeginFrame. Held keys and
    // buttons then report a normal release, while a touch is canceled and not ended, and is still
    // listed for that one frame.
    input.QueueReleaseAll();
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::S));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(Key::S));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputOverUI, UsesTheInstalledTest) {
    Input input;
    input.QueuePointerMove({50, 50});
    input.BeginFrame();
    EXPECT_FALSE(input.IsPointerOverUI());  // no interface, nothing is over it
    // The test is called when the question is asked, so it works at once without a new frame.
    // Without an argument it gets the current pointer position, here y = 50, which is below 100.
    input.SetPointerOverUITest([](Vec2 p) { return p.y < 100; });
    EXPECT_TRUE(input.IsPointerOverUI());
    EXPECT_FALSE(input.IsPointerOverUI({50, 500}));
    input.QueuePointerMove({50, 300});
    input.BeginFrame();
    EXPECT_FALSE(input.IsPointerOverUI());
}

}  // namespace
}  // namespace engine
