#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Event.hpp"

namespace engine {
namespace {

TEST(Events, RaiseWithoutListenersDoesNothingAndChangesDuringRaiseAreSafe) {
    Event<int> ev;
    ev.Raise(1);  // no listeners: nothing happens

    std::vector<std::string> calls;
    ListenerId second = 0;
    ListenerId added = 0;
    ev.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.Remove(second);  // removed before its turn: not called in this raise
        if (added == 0) added = ev.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = ev.Add([&](int) { calls.push_back("second"); });
    ev.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7"}));
    calls.clear();
    ev.Raise(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 8", "added 8"}));
}

TEST(Events, ListenerRemovingItselfAndSubscriptionScope) {
    Event<> ev;
    int n = 0;
    ListenerId self = 0;
    self = ev.Add([&] {
        ++n;
        ev.Remove(self);
    });
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(n, 1);
    {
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
    eng.Destroy(parent);
    eng.RunFrames(15);
    EXPECT_FALSE(called);
    EXPECT_EQ(eng.tweens().Count(), 0U);
}

TEST(Ease, EndsAreExactAndNamesParse) {
    for (int e = 0; e <= static_cast<int>(Ease::Spring); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0F), 0.0F, 1e-5F) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0F), 1.0F, 1e-5F) << e;
    }
    EXPECT_EQ(ParseEase("linear"), Ease::Linear);
    EXPECT_EQ(ParseEase("easeOutBack"), Ease::OutBack);
    EXPECT_EQ(ParseEase("EaseInOutQuad"), Ease::InOutQuad);
    EXPECT_EQ(ParseEase("spring"), Ease::Spring);
    EXPECT_FALSE(ParseEase("wobbly").has_value());
}

}  // namespace
}  // namespace engine
