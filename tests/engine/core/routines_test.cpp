/*
 * Exercises coroutines through a real Engine: each test puts a Runner on an object, starts a
 * Routine on it, steps frames by hand and then reads the log or captured locals. StartCoroutine
 * runs a body up to its first wait, and the later stretches run inside Step or RunFrames, so
 * nothing moves between those calls. A lambda's captures live in the lambda object and not in the
 * coroutine's own state, so every capturing body is a named local that outlasts the frames it runs
 * in. The returned RoutineHandle tells whether the routine is still going, also after it was
 * stopped or its object destroyed.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Engine.hpp"

namespace engine {
namespace {

struct Runner : Behaviour {
    // Lives on the component, so a body can record its steps and the test can compare their exact
    // order.
    std::vector<std::string> log;
};

EngineConfig TenthSecondFrames() {
    EngineConfig c;
    c.frameDeltaTime = 0.1F;
    return c;
}

TEST(Routines, FirstStretchRunsInsideStart) {
    Engine eng;
    auto& r = eng.CreateObject("r").AddComponent<Runner>();
    // The component comes in as a parameter and nothing is captured, so the coroutine does not
    // depend on the lambda object after the call.
    auto body = [](Runner& self) -> Routine {
        self.log.push_back("a");
        co_await NextFrame{};
        self.log.push_back("b");
    };
    RoutineHandle h = r.StartCoroutine(body(r));
    EXPECT_EQ(r.log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(h.running());
    eng.Step();
    EXPECT_EQ(r.log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(h.running());
}

TEST(Routines, WaitForSecondsUsesScaledGameTime) {
    Engine eng(TenthSecondFrames());
    auto& r = eng.CreateObject("r").AddComponent<Runner>();
    // Negative means not resumed yet, since game time does not go below zero here.
    double resumedAt = -1;
    auto body = [&]() -> Routine {
        co_await WaitForSeconds{0.6F};
        resumedAt = eng.time().time();
    };
    r.StartCoroutine(body());
    // Five frames of 0.1 s reach 0.5 s, short of the 0.6 s wait; the sixth reaches it.
    eng.RunFrames(5);
    EXPECT_LT(resumedAt, 0);
    eng.Step();
    EXPECT_NEAR(resumedAt, 0.6, 1e-5);

    resumedAt = -1;
    // At half scale a frame adds 0.05 s of game time, so the same 0.6 s now takes twelve frames:
    // eleven give 0.55 s and the twelfth ends the wait.
    eng.time().SetTimeScale(0.5F);
    r.StartCoroutine(body());
    eng.RunFrames(11);
    EXPECT_LT(resumedAt, 0);
    eng.Step();
    EXPECT_GT(resumedAt, 0);
}

// A wait of a whole number of frames ends on the frame its time is reached, not one later, for
// frame steps that floats cannot hold exactly too.
struct ExactWait {
    float frame;
    float seconds;
    // The wait divided by the step, such as 0.5 s in steps of 1/60 s giving 30.
    int frames;
};

TEST(Routines, WaitForSecondsEndsOnTheFrameItsTimeIsReached) {
    for (const ExactWait c : {ExactWait{1.0F / 60.0F, 0.5F, 30}, ExactWait{1.0F / 60.0F, 2.0F, 120},
                              ExactWait{0.02F, 0.6F, 30}, ExactWait{1.0F / 30.0F, 1.0F, 30},
                              ExactWait{0.25F, 0.75F, 3}}) {
        EngineConfig cfg;
        cfg.frameDeltaTime = c.frame;
        Engine eng(std::move(cfg));
        auto& r = eng.CreateObject("r").AddComponent<Runner>();
        eng.Step();  // the wait starts part-way into the run
        std::uint64_t resumedOn = 0;
        auto body = [&]() -> Routine {
            co_await WaitForSeconds{c.seconds};
            resumedOn = eng.time().frameCount();
        };
        r.StartCoroutine(body());
        const std::uint64_t startedOn = eng.time().frameCount();
        // The two spare frames let a late resume still record its frame, so a failure shows how
        // late it was and not just a zero.
        eng.RunFrames(c.frames + 2);
        EXPECT_EQ(resumedOn, startedOn + static_cast<std::uint64_t>(c.frames)) << c.seconds << " s in steps of " << c.frame;
    }
}

TEST(Routines, UntilWhileAndAwaitingAnotherRoutine) {
    Engine eng;
    auto& r = eng.CreateObject("r").AddComponent<Runner>();
    bool gate = false;
    int frames = 0;
    auto child = [&]() -> Routine {
        // The condition reads gate by reference, so setting the flag between frames is enough to
        // release the child.
        co_await WaitUntil{[&] { return gate; }};
        r.log.push_back("child done");
    };
    auto parent = [&]() -> Routine {
        // Awaiting the Routine itself runs it as part of the parent; the child is not passed to
        // StartCoroutine.
        co_await child();
        r.log.push_back("parent after child");
        // The condition counts its own calls: it holds for 1 and 2 and fails on the third, so
        // three more frames are enough.
        co_await WaitWhile{[&] { return ++frames < 3; }};
        r.log.push_back("parent after while");
    };
    r.StartCoroutine(parent());
    eng.RunFrames(3);
    EXPECT_TRUE(r.log.empty());
    gate = true;
    // One frame both ends the child and carries the parent on to its next wait; the parent does
    // not lose a frame.
    eng.Step();
    EXPECT_EQ(r.log, (std::vector<std::string>{"child done", "parent after child"}));
    eng.RunFrames(3);
    EXPECT_EQ(r.log.back(), "parent after while");

    // Awaiting a handle of a routine started elsewhere.
    r.log.clear();
    // This lambda is a temporary that dies with the statement, which works because it captures
    // nothing.
    RoutineHandle slow = r.StartCoroutine([]() -> Routine { co_await WaitForSeconds{0.1F}; }());
    auto waiter = [&]() -> Routine {
        // Awaiting a handle waits for a routine that is already running and does not start it
        // again.
        co_await slow;
        r.log.push_back("slow finished");
    };
    r.StartCoroutine(waiter());
    EXPECT_TRUE(r.log.empty());
    eng.RunFrames(10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"slow finished"}));
}

TEST(Routines, SurviveDisabledComponentStopOnDeactivateAndDestroy) {
    Engine eng;
    auto& obj = eng.CreateObject("r");
    auto& r = obj.AddComponent<Runner>();
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    RoutineHandle h = r.StartCoroutine(forever());
    r.SetEnabled(false);
    eng.RunFrames(3);
    // One tick from inside StartCoroutine and three from the frames: disabling the component does
    // not pause its routines.
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(h.running());

    obj.SetActive(false);
    // Deactivating the object ends the routine at once, before another frame runs.
    EXPECT_FALSE(h.running());
    eng.RunFrames(2);
    EXPECT_EQ(ticks, 4);

    obj.SetActive(true);
    eng.log().StartCapture();
    r.SetEnabled(true);
    // Needs a new start, because activating the object again does not bring back the routine that
    // was stopped.
    RoutineHandle h2 = r.StartCoroutine(forever());
    eng.Destroy(obj);
    eng.Step();
    EXPECT_FALSE(h2.running());
    // The engine's own list has to be empty too, so stopped routines are not kept there.
    EXPECT_EQ(eng.routines().Count(), 0U);
}

TEST(Routines, StartOnInactiveObjectIsRefusedAndStopAllStopsOnlyOwn) {
    Engine eng;
    auto& a = eng.CreateObject("a").AddComponent<Runner>();
    auto& b = eng.CreateObject("b").AddComponent<Runner>();
    auto wait = []() -> Routine { co_await WaitForSeconds{10}; };
    RoutineHandle ha = a.StartCoroutine(wait());
    RoutineHandle hb = b.StartCoroutine(wait());
    // Both routines wait far longer than the test runs, so only the stop can end one, and it must
    // leave the other component's routine alone.
    a.StopAllCoroutines();
    EXPECT_FALSE(ha.running());
    EXPECT_TRUE(hb.running());

    b.gameObject().SetActive(false);
    eng.log().StartCapture();
    // A refused start still returns a handle that can be asked, and it reports not running.
    EXPECT_FALSE(b.StartCoroutine(wait()).running());
    EXPECT_TRUE(eng.log().Contains("inactive"));
}

TEST(Routines, StoppingItselfEndsAtItsNextWait) {
    Engine eng;
    auto& r = eng.CreateObject("r").AddComponent<Runner>();
    auto self = [&]() -> Routine {
        r.log.push_back("before");
        // The body is executing when it stops itself, so it goes on to its next co_await and is
        // not resumed from there.
        r.StopAllCoroutines();
        r.log.push_back("after stop");
        co_await NextFrame{};
        r.log.push_back("never");
    };
    r.StartCoroutine(self());
    eng.RunFrames(2);
    EXPECT_EQ(r.log, (std::vector<std::string>{"before", "after stop"}));
}

}  // namespace
}  // namespace engine
