/*
 * Plays scripted input into an Input and checks on which frame each event shows. A script holds
 * events with frame numbers, added in code or read from JSON; for every frame ApplyFor queues that
 * frame's events and BeginFrame then makes them visible. The call order matters, because events
 * applied after BeginFrame would show one frame late. Reading JSON gives either a whole script or
 * no value together with a logged reason.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/input/InputScript.hpp"

namespace engine {
namespace {

TEST(InputScriptPlayback, EventsArriveAtTheirFrames) {
    InputScript script;
    // A tap presses on the given frame and releases on the next, here 2 and 3, so that the game
    // sees one frame with the button held.
    script.Tap(2, {10, 10});
    script.Add(4, InputEvent::KeyDown(Key::Escape));
    script.Add(5, InputEvent::KeyUp(Key::Escape));
    EXPECT_EQ(script.lastFrame(), 5);

    Input input;
    std::vector<int> downFrames;
    std::vector<int> upFrames;
    std::vector<int> escapeFrames;
    // Runs past the last scripted frame, so an event that came twice would show up in the lists.
    for (int frame = 0; frame <= 7; ++frame) {
        script.ApplyFor(frame, input);
        input.BeginFrame();
        if (input.GetMouseButtonDown(0)) downFrames.push_back(frame);
        if (input.GetMouseButtonUp(0)) upFrames.push_back(frame);
        if (input.GetKeyDown(Key::Escape)) escapeFrames.push_back(frame);
    }
    EXPECT_EQ(downFrames, std::vector<int>{2});
    EXPECT_EQ(upFrames, std::vector<int>{3});
    EXPECT_EQ(escapeFrames, std::vector<int>{4});
}

TEST(InputScriptPlayback, ADragHoldsAndMovesThenReleasesAtTheEnd) {
    InputScript script;
    // Four steps from 0 to 40 move the pointer by 10 a frame: pressed at 0 on frame 1, then 10, 20
    // and 30, and released at 40 on frame 1 + 4 = 5.
    script.Drag(1, {0, 0}, {40, 0}, 4);
    Input input;
    std::vector<float> xs;
    for (int frame = 0; frame <= 6; ++frame) {
        script.ApplyFor(frame, input);
        input.BeginFrame();
        // On the release frame the button no longer counts as held, so the up flag is needed to
        // catch the final position.
        if (input.GetMouseButton(0) || input.GetMouseButtonUp(0)) xs.push_back(input.mousePosition().x);
        EXPECT_EQ(input.GetMouseButtonUp(0), frame == 5) << "frame " << frame;
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 20, 30, 40}));
}

TEST(InputScriptPlayback, SameFrameEventsKeepTheirOrder) {
    InputScript script;
    // The order decides the result: with the release first it would find no press, and the button
    // would stay held.
    script.Add(0, InputEvent::PointerDown({1, 1}));
    script.Add(0, InputEvent::PointerUp({2, 2}));
    Input input;
    script.ApplyFor(0, input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), Vec2(2, 2));
}

TEST(InputScriptJson, ReadsEveryKindOfEvent) {
    // The touch of frame 1 is listed after the event of frame 3, so entries need not be sorted by
    // frame. The first entry has no button and presses button 0.
    const auto json = nlohmann::json::parse(R"([
        {"frame": 1, "event": "down", "x": 5, "y": 6},
        {"frame": 2, "event": "move", "x": 7.5, "y": 6},
        {"frame": 3, "event": "up", "x": 8, "y": 6, "button": 0},
        {"frame": 1, "event": "touch", "finger": 2, "phase": "Began", "x": 1, "y": 2},
        {"frame": 4, "event": "keydown", "key": "F12"},
        {"frame": 5, "event": "keyup", "key": "F12"},
        {"frame": 6, "event": "text", "text": "ab"},
        {"frame": 6, "event": "text", "text": "c"}
    ])");
    const auto script = InputScript::FromJson(json);
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(script->size(), 8U);
    // The highest frame number in the list, not the number of entries.
    EXPECT_EQ(script->lastFrame(), 6);

    Input input;
    script->ApplyFor(1, input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0), (Touch{2, {1, 2}, TouchPhase::Began}));
    script->ApplyFor(2, input);
    input.BeginFrame();
    EXPECT_EQ(input.mousePosition(), Vec2(7.5F, 6));
    script->ApplyFor(3, input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    script->ApplyFor(4, input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::F12));
    EXPECT_EQ(input.inputString(), "");
    script->ApplyFor(6, input);
    input.BeginFrame();
    EXPECT_EQ(input.inputString(), "abc") << "one frame's typing, in order";
    input.BeginFrame();
    EXPECT_EQ(input.inputString(), "") << "typing lasts one frame";
}

class InputScriptBadJson : public ::testing::TestWithParam<const char*> {};

TEST_P(InputScriptBadJson, IsRejectedWithALoggedReason) {
    // FromJson is not given a log, yet its message is looked for in this one, so the Log has to
    // exist and be capturing before the call.
    Log log;
    log.SetEchoToStderr(false);
    log.StartCapture();
    // The texts are all valid JSON, so parse succeeds and the refusal comes from FromJson.
    EXPECT_FALSE(InputScript::FromJson(nlohmann::json::parse(GetParam())).has_value());
    EXPECT_TRUE(log.Contains("Input script"));
}

// Each text breaks one rule: the top level must be an array of objects, the frame a whole number
// that is not negative, coordinates numbers, text a string, and event, phase and key known names.
// The button 4294967296 is 2 to the power of 32: cut to 32 bits before the range check it would
// become 0 and pass as a valid button.
INSTANTIATE_TEST_SUITE_P(Entries, InputScriptBadJson,
                         ::testing::Values(R"({"frame": 1})", R"([1])", R"([{"event": "down", "x": 1, "y": 1}])",
                                           R"([{"frame": -1, "event": "down", "x": 1, "y": 1}])",
                                           R"([{"frame": 1.5, "event": "down", "x": 1, "y": 1}])",
                                           R"([{"frame": 1, "event": "down", "x": "1", "y": 1}])",
                                           R"([{"frame": 1, "event": "down", "x": 1, "y": 1, "button": 9}])",
                                           R"([{"frame": 1, "event": "down", "x": 1, "y": 1, "button": 4294967296}])",
                                           R"([{"frame": 1, "event": "touch", "x": 1, "y": 1, "phase": "Hover"}])",
                                           R"([{"frame": 1, "event": "keydown", "key": "Meta"}])",
                                           R"([{"frame": 1, "event": "keydown", "key": "None"}])",
                                           R"([{"frame": 1, "event": "text", "text": 5}])",
                                           R"([{"frame": 1, "event": "jump"}])"));

TEST(InputKeyNames, RoundTrip) {
    // Every value from 0 up to the count must have a name of its own, because two keys sharing a
    // name could not both come back as themselves.
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyName(Key::Escape), "Escape");
    EXPECT_EQ(KeyFromName("Alpha7"), Key::Alpha7);
    // Names are matched with their exact case, and an unknown name gives no value instead of some
    // default key.
    EXPECT_EQ(KeyFromName("escape"), std::nullopt);
}

}  // namespace
}  // namespace engine
