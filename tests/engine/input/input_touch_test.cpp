/*
 * Checks the phases a touch goes through, mostly with a table of short sequences. For each frame
 * the test queues the listed events into one Input, begins the frame and compares the complete
 * list of touches. The same Input is kept for the whole sequence, so a frame's expected result
 * also depends on the frames before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

namespace engine {
namespace {

using Phase = TouchPhase;

// One frame: the events queued before it, and the touches it must then report.
struct Frame {
    std::vector<InputEvent> events;
    // Compared as a whole, so the order, positions and phases must match and an additional touch
    // fails as well.
    std::vector<Touch> expected;
};

struct TouchCase {
    // Becomes part of the generated test's name, so it may hold only letters, digits and
    // underscores and must be unique in the table.
    const char* name;
    std::vector<Frame> frames;
};

InputEvent T(int finger, Vec2 pos, Phase phase) { return InputEvent::TouchAt(finger, pos, phase); }

class InputTouchPhases : public ::testing::TestWithParam<TouchCase> {};

TEST_P(InputTouchPhases, FollowTheFinger) {
    Input input;
    int n = 0;
    for (const Frame& frame : GetParam().frames) {
        for (const InputEvent& e : frame.events) input.Queue(e);
        input.BeginFrame();
        EXPECT_EQ(input.touches(), frame.expected) << "frame " << n;
        ++n;
    }
}

// A finger shows one phase per frame, so a second change within a frame waits. Began and Ended
// together report Began at (1, 1) now and Ended at (2, 2) on the next frame; Ended and Began
// together work the same way round. A touch that did not change its position is Stationary even if
// a move event came. Touches are listed in the order they began, 7 before 3, not by finger number.
// Moves and ends of unknown fingers, and a second Began of one already down, change nothing.
INSTANTIATE_TEST_SUITE_P(
    Sequences, InputTouchPhases,
    ::testing::Values(
        TouchCase{"BeganMovedStationaryEnded",
                  {{{T(0, {1, 1}, Phase::Began)}, {{0, {1, 1}, Phase::Began}}},
                   {{T(0, {2, 1}, Phase::Moved)}, {{0, {2, 1}, Phase::Moved}}},
                   {{}, {{0, {2, 1}, Phase::Stationary}}},
                   {{T(0, {2, 1}, Phase::Moved)}, {{0, {2, 1}, Phase::Stationary}}},  // no real move
                   {{T(0, {3, 1}, Phase::Ended)}, {{0, {3, 1}, Phase::Ended}}},
                   {{}, {}}}},
        TouchCase{"MovesInTheBeganFrameStayBegan",
                  {{{T(0, {1, 1}, Phase::Began), T(0, {4, 4}, Phase::Moved)}, {{0, {4, 4}, Phase::Began}}},
                   {{}, {{0, {4, 4}, Phase::Stationary}}}}},
        TouchCase{"BeganAndEndedInOneFrameEndsNextFrame",
                  {{{T(0, {1, 1}, Phase::Began), T(0, {2, 2}, Phase::Ended)}, {{0, {1, 1}, Phase::Began}}},
                   {{}, {{0, {2, 2}, Phase::Ended}}},
                   {{}, {}}}},
        TouchCase{"EndedAndBeganAgainInOneFrameBeginsNextFrame",
                  {{{T(0, {1, 1}, Phase::Began)}, {{0, {1, 1}, Phase::Began}}},
                   {{T(0, {1, 1}, Phase::Ended), T(0, {9, 9}, Phase::Began)}, {{0, {1, 1}, Phase::Ended}}},
                   {{}, {{0, {9, 9}, Phase::Began}}}}},
        TouchCase{"TwoFingersKeepTheirOrder",
                  {{{T(7, {1, 1}, Phase::Began), T(3, {5, 5}, Phase::Began)},
                    {{7, {1, 1}, Phase::Began}, {3, {5, 5}, Phase::Began}}},
                   {{T(7, {1, 1}, Phase::Canceled), T(3, {6, 5}, Phase::Moved)},
                    {{7, {1, 1}, Phase::Canceled}, {3, {6, 5}, Phase::Moved}}},
                   {{}, {{3, {6, 5}, Phase::Stationary}}}}},
        TouchCase{"StrayMovesAndEndsAreIgnored",
                  {{{T(4, {1, 1}, Phase::Moved), T(5, {1, 1}, Phase::Ended)}, {}},
                   {{T(4, {1, 1}, Phase::Began), T(4, {1, 1}, Phase::Began)}, {{4, {1, 1}, Phase::Began}}}}}),
    [](const auto& tpi) { return std::string(tpi.param.name); });

TEST(InputTouch, AnIndexOutOfRangeIsLoggedNotFatal) {
    Log log;
    log.SetEchoToStderr(false);
    log.StartCapture();
    Input input;
    input.BeginFrame();
    // There is no touch to return, so the result is a stand-alone one with finger number -1, which
    // callers can test for.
    EXPECT_EQ(input.GetTouch(0).fingerId, -1);
    EXPECT_EQ(input.GetTouch(-1).fingerId, -1);
    EXPECT_TRUE(log.Contains("out of range"));
}

TEST(InputTouch, TouchesDoNotDriveThePointer) {
    Input input;
    // Support is a flag the caller sets; the touch queued below is reported as a touch only and
    // does not press button 0.
    input.SetTouchSupported(true);
    input.QueueTouch(0, {8, 8}, Phase::Began);
    input.BeginFrame();
    EXPECT_TRUE(input.touchSupported());
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.touchCount(), 1);
}

}  // namespace
}  // namespace engine
