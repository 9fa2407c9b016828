/*
 * Exercises the event list, the tweens and the ease curves. The event tests change the listeners
 * from inside a raise and record who was called. The tween tests fix the frame length, start
 * tweens through eng.tweens(), let whole frames pass and then read the transform, the callbacks or
 * the tween count. ParseEase turns names into the Ease values that tweens and Evaluate work with,
 * and a table of expected values pins the shape of the curves.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Event.hpp"

namespace engine {
namespace {

TEST(Events, RaiseWithoutListenersDoesNothingAndChangesDuringRaiseAreSafe) {
    Event<int> ev;
    ev.Raise(1);  // no listeners: nothing happens

    std::vector<std::string> calls;
    // The ids live outside the listeners, which capture them by reference and read them at the
    // time of the raise. Zero in added means "not added yet", so the first listener adds its
    // companion just once.
    ListenerId second = 0;
    ListenerId added = 0;
    ev.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.Remove(second);  // removed before its turn: not called in this raise
        if (added == 0) added = ev.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = ev.Add([&](int) { calls.push_back("second"); });
    // The listener added during this raise must wait for the next one, so 7 reaches only the
    // first.
    ev.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7"}));
    calls.clear();
    // The first listener now calls Remove for an id that is already gone, which must do no harm.
    ev.Raise(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 8", "added 8"}));
}

TEST(Events, ListenerRemovingItselfAndSubscriptionScope) {
    Event<> ev;
    int n = 0;
    ListenerId self = 0;
    // self gets its value after Add returns, but the listener reads it by reference when raised
    // and so removes the right id.
    self = ev.Add([&] {
        ++n;
        ev.Remove(self);
    });
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(n, 1);
    {
        // The subscription takes its listener out again at the end of this scope: n goes from 1 to
        // 11 here, and the Raise after the scope adds nothing.
        Subscription<> sub(ev, [&] { n += 10; });
        ev.Raise();
    }
    ev.Raise();
    EXPECT_EQ(n, 11);
    EXPECT_EQ(ev.Count(), 0U);
}

TEST(Tweens, MoveToCompletesOnceWithEaseAndDelay) {
    EngineConfig cfg;
    cfg.frameDeltaTime = 0.1F;
    Engine eng(std::move(cfg));
    auto& obj = eng.CreateObject("a");
    int done = 0;
    TweenOptions opt;
    opt.ease = *ParseEase("easeInOutSine");
    opt.delay = 0.2F;
    opt.onComplete = [&] { ++done; };
    eng.tweens().MoveTo(obj, {10, 0, 0}, 1.0F, opt);
    // Two frames of 0.1 s use up the delay with x still at its start. Five more bring the tween
    // about halfway, and the last six take the total to 1.3 s, past the 1.2 s of delay and
    // movement.
    eng.RunFrames(2);
    EXPECT_FLOAT_EQ(obj.transform().position().x, 0.0F);  // still in its delay
    eng.RunFrames(5);
    EXPECT_GT(obj.transform().position().x, 0.0F);
    EXPECT_LT(obj.transform().position().x, 10.0F);
    eng.RunFrames(6);
    EXPECT_FLOAT_EQ(obj.transform().position().x, 10.0F);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(eng.tweens().IsTweening(obj));
}

TEST(Tweens, MoveByLocalRotateScaleAndDeathWithObject) {
    EngineConfig cfg;
    cfg.frameDeltaTime = 0.1F;
    Engine eng(std::move(cfg));
    auto& parent = eng.CreateObject("p");
    parent.transform().SetPosition({5, 5, 0});
    auto& child = eng.CreateObject("c", &parent.transform());
    TweenOptions local;
    local.local = true;
    // With local set, the offset counts in the parent's space, so the child ends at local (1, 2)
    // although the parent stands at (5, 5). The three tweens run side by side on one object, and
    // six frames cover their 0.5 s.
    eng.tweens().MoveBy(child, {1, 2, 0}, 0.5F, local);
    eng.tweens().RotateTo(child, 90.0F, 0.5F);
    eng.tweens().ScaleTo(child, {2, 2, 1}, 0.5F);
    eng.RunFrames(6);
    EXPECT_FLOAT_EQ(child.transform().localPosition().x, 1.0F);
    EXPECT_FLOAT_EQ(child.transform().localPosition().y, 2.0F);
    EXPECT_FLOAT_EQ(child.transform().rotation(), 90.0F);
    EXPECT_FLOAT_EQ(child.transform().localScale().x, 2.0F);

    bool called = false;
    TweenOptions opt;
    opt.onComplete = [&] { called = true; };
    eng.tweens().MoveTo(parent, {0, 0, 0}, 1.0F, opt);
    // The tween loses its object before it can finish. It must be dropped without onComplete, even
    // though the 15 frames make 1.5 s, more than its full length.
    eng.Destroy(parent);
    eng.RunFrames(15);
    EXPECT_FALSE(called);
    EXPECT_EQ(eng.tweens().Count(), 0U);
}

TEST(Ease, EndsAreExactAndNamesParse) {
    // Walks the curves by number, which needs enum values that run from 0 without gaps and have
    // Spring as the last.
    for (int e = 0; e <= static_cast<int>(Ease::Spring); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0F), 0.0F, 1e-5F) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0F), 1.0F, 1e-5F) << e;
    }
    EXPECT_EQ(ParseEase("linear"), Ease::Linear);
    EXPECT_EQ(ParseEase("easeOutBack"), Ease::OutBack);
    // An upper-case first letter is accepted too.
    EXPECT_EQ(ParseEase("EaseInOutQuad"), Ease::InOutQuad);
    EXPECT_EQ(ParseEase("spring"), Ease::Spring);
    EXPECT_FALSE(ParseEase("wobbly").has_value());
}

// Each curve at a quarter, the half and three quarters, worked out from its published formula
// (the bounce, back and elastic constants 7.5625 / 2.75, 1.70158 and 2π/3, 2π/4.5).
struct EaseCase {
    const char* name;
    std::array<float, 3> at;  // t = 0.25, 0.5, 0.75
};

TEST(Ease, EveryCurveMatchesItsFormulaInTheMiddle) {
    // An Out curve is its In curve turned round, 1 - in(1 - t): easeInQuad gives 0.5625 at 0.75,
    // so easeOutQuad gives 0.4375 at 0.25. That is a quick check for a new row. Values below 0 or
    // above 1 are right for back, elastic and spring, which overshoot.
    const std::vector<EaseCase> cases = {
        {"linear", {0.250000F, 0.500000F, 0.750000F}},
        {"easeInQuad", {0.062500F, 0.250000F, 0.562500F}},
        {"easeOutQuad", {0.437500F, 0.750000F, 0.937500F}},
        {"easeInOutQuad", {0.125000F, 0.500000F, 0.875000F}},
        {"easeInCubic", {0.015625F, 0.125000F, 0.421875F}},
        {"easeOutCubic", {0.578125F, 0.875000F, 0.984375F}},
        {"easeInOutCubic", {0.062500F, 0.500000F, 0.937500F}},
        {"easeInQuart", {0.003906F, 0.062500F, 0.316406F}},
        {"easeOutQuart", {0.683594F, 0.937500F, 0.996094F}},
        {"easeInOutQuart", {0.031250F, 0.500000F, 0.968750F}},
        {"easeInSine", {0.076120F, 0.292893F, 0.617317F}},
        {"easeOutSine", {0.382683F, 0.707107F, 0.923880F}},
        {"easeInOutSine", {0.146447F, 0.500000F, 0.853553F}},
        {"easeInExpo", {0.005524F, 0.031250F, 0.176777F}},
        {"easeOutExpo", {0.823223F, 0.968750F, 0.994476F}},
        {"easeInOutExpo", {0.015625F, 0.500000F, 0.984375F}},
        {"easeInCirc", {0.031754F, 0.133975F, 0.338562F}},
        {"easeOutCirc", {0.661438F, 0.866025F, 0.968246F}},
        {"easeInOutCirc", {0.066987F, 0.500000F, 0.933013F}},
        {"easeInBack", {-0.064137F, -0.087698F, 0.182590F}},
        {"easeOutBack", {0.817410F, 1.087697F, 1.064137F}},
        {"easeInOutBack", {-0.099682F, 0.500000F, 1.099682F}},
        {"easeInBounce", {0.027344F, 0.234375F, 0.527344F}},
        {"easeOutBounce", {0.472656F, 0.765625F, 0.972656F}},
        {"easeInOutBounce", {0.117188F, 0.500000F, 0.882812F}},
        {"easeInElastic", {-0.005524F, -0.015625F, 0.088388F}},
        {"easeOutElastic", {0.911612F, 1.015625F, 1.005524F}},
        {"easeInOutElastic", {0.011969F, 0.500000F, 0.988031F}},
        {"spring", {0.663337F, 1.051016F, 0.986345F}},
    };
    // Spring has the highest number, so its value plus one is the number of curves. A curve put in
    // before it fails here until it gets a row.
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(Ease::Spring) + 1) << "a curve without a row";
    constexpr std::array<float, 3> kT = {0.25F, 0.5F, 0.75F};
    for (const EaseCase& c : cases) {
        const std::optional<Ease> ease = ParseEase(c.name);
        ASSERT_TRUE(ease.has_value()) << c.name;
        for (std::size_t i = 0; i < kT.size(); ++i)
            EXPECT_NEAR(Evaluate(*ease, kT[i]), c.at[i], 2e-5F) << c.name << " at t = " << kT[i];
    }
}

// A delay of whole frames starts the tween on the frame it runs out: a value tween reports its
// start value then, and one frame step of progress on the next frame.
struct DelayCase {
    float frame;
    int delayFrames;
};

TEST(Tweens, ADelayOfWholeFramesStartsOnTheFrameItRunsOut) {
    // 0.1 has no exact float value, so frame times added up may miss the delay by a rounding
    // error; the other lengths are exact. The start must fall on the same frame count either way.
    for (const DelayCase c : {DelayCase{0.1F, 2}, DelayCase{0.25F, 3}, DelayCase{0.125F, 4}, DelayCase{0.5F, 1}}) {
        EngineConfig cfg;
        cfg.frameDeltaTime = c.frame;
        Engine eng(std::move(cfg));
        auto& obj = eng.CreateObject("a");
        std::vector<std::pair<std::uint64_t, float>> updates;  // frame, value
        TweenOptions opt;
        opt.delay = c.frame * static_cast<float>(c.delayFrames);
        // Ten frames from 0 to 10 make one frame worth 1.0 with the default ease. For a delay of 2
        // frames, frame 2 reports 0 and frame 3 reports 1.
        const float seconds = c.frame * 10.0F;
        eng.tweens().ValueTo(obj, 0.0F, 10.0F, seconds,
                             [&](float v) { updates.emplace_back(eng.time().frameCount(), v); }, opt);
        eng.RunFrames(c.delayFrames + 1);
        const std::string what = std::to_string(c.delayFrames) + " frames of " + std::to_string(c.frame) + " s";
        // Exactly two updates in delayFrames + 1 frames also shows that nothing is reported during
        // the delay.
        ASSERT_EQ(updates.size(), 2U) << what;
        EXPECT_EQ(updates[0].first, static_cast<std::uint64_t>(c.delayFrames)) << what;
        EXPECT_FLOAT_EQ(updates[0].second, 0.0F) << what;
        EXPECT_NEAR(updates[1].second, 1.0F, 1e-4F) << what;
    }
}

}  // namespace
}  // namespace engine
