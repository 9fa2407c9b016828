/*
 * Pins the order in which the engine calls a component's hooks, from Awake on creation through the
 * passes of a frame, and how disabling, inactive parents, pausing and exceptions affect it.
 * CallRecorder writes the hooks into a list; the tests clear it before the stretch of interest and
 * compare or search it afterwards. Two tests use their own small components to probe coroutines
 * and fixed steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "tests/engine/core/CallRecorder.hpp"

namespace engine {
namespace {

using testing::CallRecorder;
using Calls = std::vector<std::string>;

// One frame of 0.02 s holds exactly one fixed step, so the order is easy to read.
EngineConfig OneStepFrames() {
    EngineConfig c;
    c.frameDeltaTime = 0.02F;
    return c;
}

TEST(Lifecycle, FrameRunsCallbacksInEngineOrder) {
    Calls calls;
    Engine eng(OneStepFrames());
    auto& rec = eng.CreateObject("a").AddComponent<CallRecorder>(calls, "a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // Step.
    EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable"}));

    // Routines and tweens sit between Update and LateUpdate; end-of-frame after that.
    struct Probe : Behaviour {
        Calls* calls = nullptr;
        // Everything up to the first co_await has run by the time StartCoroutine returns. After
        // that, each part resumes in the pass its awaiter stands for.
        Routine Run() {
            calls->push_back("routine:first");
            co_await NextFrame{};
            calls->push_back("routine:frame");
            co_await WaitForEndOfFrame{};
            calls->push_back("routine:end");
            co_await WaitForFixedUpdate{};
            calls->push_back("routine:fixed");
        }
    };
    auto& probe = eng.CreateObject("p").AddComponent<Probe>();
    probe.calls = &calls;
    calls.clear();
    probe.StartCoroutine(probe.Run());
    EXPECT_EQ(calls, (Calls{"routine:first"}));

    calls.clear();
    eng.Step();
    // The routine was started outside a frame, so NextFrame already resumes in this Step, between
    // Update and LateUpdate.
    EXPECT_EQ(calls, (Calls{"a:Start", "a:FixedUpdate", "a:Update", "routine:frame", "a:LateUpdate", "routine:end"}));
    calls.clear();
    eng.Step();
    // The wait for a fixed step began at the end of the last frame, after its FixedUpdate, so it
    // resumes here, right behind the recorder's. Start does not come again.
    EXPECT_EQ(calls, (Calls{"a:FixedUpdate", "routine:fixed", "a:Update", "a:LateUpdate"}));
    (void)rec;
}

TEST(Lifecycle, DisabledComponentAndInactiveObjectGetNoUpdates) {
    Calls calls;
    Engine eng(OneStepFrames());
    auto& obj = eng.CreateObject("a");
    auto& rec = obj.AddComponent<CallRecorder>(calls, "a");
    // OnEnable has already run, so disabling answers with OnDisable. Start has not, and is held
    // back until the component is enabled again.
    rec.SetEnabled(false);
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable", "a:OnDisable"}));

    calls.clear();
    rec.SetEnabled(true);
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));

    calls.clear();
    obj.SetActive(false);
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a:OnDisable"}));
}

TEST(Lifecycle, ComponentAddedToInactiveObjectAwakesWhenActivated) {
    Calls calls;
    Engine eng(OneStepFrames());
    auto& parent = eng.CreateObject("parent");
    parent.SetActive(false);
    auto& child = eng.CreateObject("child", &parent.transform());
    // No hook runs yet: the child is active itself, but its parent is not. Switching the parent on
    // makes up for both Awake and OnEnable at once, without a Step.
    child.AddComponent<CallRecorder>(calls, "c");
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    EXPECT_EQ(calls, (Calls{"c:Awake", "c:OnEnable"}));
}

TEST(Lifecycle, PauseAndFocusReachEveryComponent) {
    Calls calls;
    Engine eng;
    // This one is disabled and must still hear of pause and focus, unlike the update hooks. Each
    // message reaches both objects before the next is sent.
    eng.CreateObject("a").AddComponent<CallRecorder>(calls, "a").SetEnabled(false);
    eng.CreateObject("b").AddComponent<CallRecorder>(calls, "b");
    calls.clear();
    eng.SendApplicationPause(true);
    eng.SendApplicationFocus(false);
    EXPECT_EQ(calls, (Calls{"a:Pause", "b:Pause", "a:Blur", "b:Blur"}));
}

TEST(Lifecycle, ExceptionInHookIsLoggedAndFrameGoesOn) {
    Calls calls;
    Engine eng;
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Made first and so updated first; its exception must not keep the younger "good" from its own
    // Update.
    eng.CreateObject("bad").AddComponent<Thrower>();
    eng.CreateObject("good").AddComponent<CallRecorder>(calls, "g");
    eng.log().StartCapture();
    eng.Step();
    EXPECT_TRUE(eng.log().Contains("Update failed on 'bad': boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "g:Update"), calls.end());
}

TEST(Lifecycle, FixedStepsFollowGameTime) {
    Engine eng;
    int fixed = 0;
    struct Counter : Component {
        int* n = nullptr;
        void FixedUpdate() override { ++*n; }
    };
    eng.CreateObject("c").AddComponent<Counter>().n = &fixed;
    // Sixty frames of 1/60 s add up to 1 s, which holds 50 fixed steps of 0.02 s. A frame is
    // shorter than a fixed step, so some frames run none.
    for (int i = 0; i < 60; ++i) eng.Step(1.0F / 60.0F);
    EXPECT_EQ(fixed, 50);  // one second at 0.02 s
    EXPECT_NEAR(eng.time().time(), 1.0, 1e-4);

    // With a time scale of 0, game time stands still and no fixed step falls due, while unscaled
    // time goes on by 10/60 s.
    eng.time().SetTimeScale(0.0F);
    eng.RunFrames(10);
    EXPECT_EQ(fixed, 50);
    EXPECT_NEAR(eng.time().time(), 1.0, 1e-4);
    EXPECT_NEAR(eng.time().unscaledTime(), 1.0 + 10.0 / 60.0, 1e-4);
}

}  // namespace
}  // namespace engine
