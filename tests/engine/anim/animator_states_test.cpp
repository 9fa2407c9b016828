// The animator's state machine: triggers, bools, exit times, overrides and clip events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {
namespace {

// The clip's length follows from its frames and rate: two frames at 4 per second last 0.25 s each,
// 0.5 s together, while a single frame makes a clip of 0.25 s. The times passed to Advance in the
// tests below are chosen from these numbers.
std::shared_ptr<const AnimationClip> Flip(const std::string& name, std::vector<std::string> frames, float rate, bool loop) {
    return std::make_shared<const AnimationClip>(AnimationClip::Frames(name, std::move(frames), rate, loop));
}

// Idle (loop) --Throw--> Throw (0.5 s) --exit--> Idle; Idle --Sad true--> Sad --Sad false--> Idle.
std::shared_ptr<AnimatorController> CharacterLike() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Sad").AddTrigger("Throw");
    c->AddState("Idle", Flip("Idle", {"idle_a", "idle_b"}, 4.0F, true));
    c->AddState("Throw", Flip("Throw", {"throw_a", "throw_b"}, 4.0F, false));
    c->AddState("Sad", Flip("Sad", {"sad"}, 4.0F, true));
    // The arguments are the state left, the state entered and the parameter; OnBool adds the value
    // the parameter must have.
    c->OnTrigger("Idle", "Throw", "Throw");
    // The exit time is a fraction of the clip, not seconds: 1.0 is the full 0.5 s of Throw.
    c->AfterExit("Throw", "Idle", 1.0F);
    c->OnBool("Idle", "Sad", "Sad", true);
    c->OnBool("Sad", "Idle", "Sad", false);
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // The renderer is added before the controller is set, because the animator writes its frames
    // into the renderer's sprite. The first test relies on the first frame being there before any
    // Advance. Both pointers refer to components of an object made by eng, so they are good only
    // as long as eng lives.
    AnimatorTest() {
        GameObject& o = eng.CreateObject("Character");
        picture = &o.AddComponent<SpriteRenderer>();
        anim = &o.AddComponent<Animator>();
        anim->SetController(CharacterLike());
    }
    Engine eng;
    SpriteRenderer* picture = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithItsFirstFrame) {
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_EQ(picture->sprite, "idle_a");
    // A quarter of a second is exactly one frame at 4 frames per second; the second quarter
    // reaches the clip's end at 0.5 s and wraps to the first frame.
    anim->Advance(0.25F);
    EXPECT_EQ(picture->sprite, "idle_b");
    anim->Advance(0.25F);
    EXPECT_EQ(picture->sprite, "idle_a") << "a looping clip wraps";
}

TEST_F(AnimatorTest, TriggerTakesOneTransitionAndIsConsumed) {
    anim->SetTrigger("Throw");
    EXPECT_TRUE(anim->IsTriggerSet("Throw"));
    anim->Advance(0.01F);
    EXPECT_EQ(anim->currentStateName(), "Throw");
    EXPECT_FALSE(anim->IsTriggerSet("Throw"));
    // Back in Idle after the throw, the used trigger does not throw again.
    anim->Advance(0.5F);
    // Half a second is the whole Throw clip, so the exit transition has brought it back. The
    // further Advance gives Idle a chance to throw again, which it would do if the trigger were
    // still set.
    EXPECT_EQ(anim->currentStateName(), "Idle");
    anim->Advance(0.1F);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerWaitsWhileNoTransitionCanUseIt) {
    anim->SetBool("Sad", true);
    anim->Advance(0.01F);
    ASSERT_EQ(anim->currentStateName(), "Sad");
    anim->SetTrigger("Throw");
    // The only transition that uses this trigger leaves from Idle, so in Sad nothing consumes it.
    anim->Advance(0.01F);
    EXPECT_EQ(anim->currentStateName(), "Sad");
    EXPECT_TRUE(anim->IsTriggerSet("Throw")) << "kept until a transition uses it";
    anim->ResetTrigger("Throw");
    anim->SetBool("Sad", false);
    // Two steps are needed because one Advance takes at most one transition: the first goes from
    // Sad to Idle, and only the second could go on to Throw if the trigger had survived its reset.
    anim->Advance(0.01F);
    anim->Advance(0.01F);
    EXPECT_EQ(anim->currentStateName(), "Idle") << "a reset trigger does not fire later";
}

TEST_F(AnimatorTest, BoolTransitionsBothWays) {
    EXPECT_FALSE(anim->GetBool("Sad"));
    anim->SetBool("Sad", true);
    EXPECT_TRUE(anim->GetBool("Sad"));
    anim->Advance(0.01F);
    EXPECT_EQ(anim->currentStateName(), "Sad");
    EXPECT_EQ(picture->sprite, "sad");
    // One second is four passes of the 0.25 s clip, with the bool true throughout.
    anim->Advance(1.0F);
    EXPECT_EQ(anim->currentStateName(), "Sad") << "a held bool does not restart the state";
    anim->SetBool("Sad", false);
    anim->Advance(0.01F);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheClip) {
    anim->SetTrigger("Throw");
    // A step of zero still takes the transition but spends no time, so the sums below start from 0
    // in Throw: 0.3 s is in the second frame, 0.49 s is just short of the end at 0.5 s, and 0.51 s
    // is past it.
    anim->Advance(0.0F);
    ASSERT_EQ(anim->currentStateName(), "Throw");
    anim->Advance(0.3F);
    EXPECT_EQ(anim->currentStateName(), "Throw");
    EXPECT_EQ(picture->sprite, "throw_b");
    anim->Advance(0.19F);
    EXPECT_EQ(anim->currentStateName(), "Throw");
    anim->Advance(0.02F);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_EQ(picture->sprite, "idle_a");
}

TEST_F(AnimatorTest, OverrideReplacesAClipByNameAtOnce) {
    // Wraps the controller already in use. With nothing overridden yet, the animator must still be
    // in Idle after the switch.
    auto overrides = std::make_shared<AnimatorOverrideController>(anim->runtimeAnimatorController());
    anim->SetOverrideController(overrides);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // The key is the clip's name in the wrapped controller, not the name of the clip put in its
    // place. The running state shows the new clip at the next Advance, with no transition needed.
    overrides->Set("Idle", Flip("HoldRed", {"hold_red"}, 4.0F, true));
    anim->Advance(0.01F);
    EXPECT_EQ(picture->sprite, "hold_red");
    EXPECT_EQ(anim->currentClip()->name, "HoldRed");
    // The slot keeps its original name: a second override replaces the first.
    overrides->Set("Idle", Flip("Empty", {"empty"}, 4.0F, true));
    anim->Advance(0.01F);
    EXPECT_EQ(picture->sprite, "empty");
    // Other states keep their clips.
    anim->SetTrigger("Throw");
    anim->Advance(0.01F);
    EXPECT_EQ(picture->sprite, "throw_a");
    // A null clip takes the override away, so the original Idle clip is back. The animator is in
    // Throw at this point, which is why Play is needed, and Play writes the first frame without
    // waiting for an Advance.
    overrides->Set("Idle", nullptr);
    anim->Play("Idle");
    EXPECT_EQ(picture->sprite, "idle_a");
}

TEST_F(AnimatorTest, PlayJumpsAndUnknownNamesAreIgnored) {
    anim->Play("Sad");
    EXPECT_EQ(anim->currentStateName(), "Sad");
    EXPECT_EQ(picture->sprite, "sad");
    // An unknown state leaves the current one running. Likewise, setting an undeclared parameter
    // does not create it, so it still reads as false afterwards.
    anim->Play("NoSuchState");
    EXPECT_EQ(anim->currentStateName(), "Sad");
    anim->SetBool("NoSuchBool", true);
    EXPECT_FALSE(anim->GetBool("NoSuchBool"));
    anim->SetTrigger("NoSuchTrigger");
    EXPECT_FALSE(anim->IsTriggerSet("NoSuchTrigger"));
    anim->SetTrigger("Sad");  // a bool is not a trigger
    EXPECT_FALSE(anim->IsTriggerSet("Sad"));
}

TEST_F(AnimatorTest, UpdateUsesGameTime) {
    eng.time().SetTimeScale(0.0F);
    eng.RunFrames(30);
    EXPECT_EQ(picture->sprite, "idle_a");
    eng.time().SetTimeScale(1.0F);
    // A third of a second lies between 0.25 and 0.5, inside the second frame.
    eng.RunFrames(20);  // 1/3 s at 60 frames per second
    EXPECT_EQ(picture->sprite, "idle_b");
}

// Idle --Go--> Walk; from any state: Hurt true --> Hit, Reset set --> Idle.
TEST_F(AnimatorTest, AnyStateTransitionsComeAfterTheStatesOwn) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Go").AddBool("Hurt").AddTrigger("Reset");
    c->AddState("Idle", Flip("Idle", {"idle_a", "idle_b"}, 4.0F, true));
    c->AddState("Walk", Flip("Walk", {"walk_a", "walk_b"}, 4.0F, true));
    c->AddState("Hit", Flip("Hit", {"hit_a", "hit_b"}, 4.0F, true));
    // An empty source name means any state. This transition is added before Idle's own to show
    // that the order of adding does not decide between them: a state's own transitions are tried
    // first.
    c->AddTransition({"", "Hit", {{"Hurt", true}}, false, 1.0F});
    c->OnBool("Idle", "Walk", "Go", true);
    c->AddTransition({"", "Idle", {{"Reset", true}}, false, 1.0F});
    anim->SetController(c);

    anim->SetBool("Go", true);
    anim->SetBool("Hurt", true);
    // Go and Hurt both hold here, but only one transition is taken per Advance. Idle's own leads
    // to Walk; Walk has none of its own, so the next Advance follows Hurt to Hit.
    anim->Advance(0.01F);
    EXPECT_EQ(anim->currentStateName(), "Walk") << "the state's own transition goes first";
    anim->Advance(0.01F);
    EXPECT_EQ(anim->currentStateName(), "Hit");
    anim->Advance(0.1F);
    anim->Advance(0.1F);
    EXPECT_EQ(anim->currentStateName(), "Hit");
    // Two steps of 0.1 s in a clip of 0.5 s give 0.4. The 0.01 s of the Advance that entered Hit
    // is not counted in the new state, or the value would be 0.42.
    EXPECT_NEAR(anim->normalizedTime(), 0.4F, 1e-5F) << "a bool from any state does not restart its own target";

    // Hurt has to be cleared, or it would pull the animator from Walk to Hit again in the steps
    // below.
    anim->SetBool("Hurt", false);
    anim->SetTrigger("Reset");
    anim->Advance(0.01F);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    anim->Advance(0.1F);
    EXPECT_EQ(anim->currentStateName(), "Walk") << "Go still holds";
    anim->SetTrigger("Reset");
    anim->Advance(0.01F);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // With Go off, Idle is not left. The 0.2 s then bring its normalized time to 0.4, so that the
    // restart to 0 can be seen even though the state's name stays the same.
    anim->SetBool("Go", false);
    anim->Advance(0.2F);
    anim->SetTrigger("Reset");
    anim->Advance(0.01F);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_NEAR(anim->normalizedTime(), 0.0F, 1e-5F) << "a trigger from any state restarts its own target";
    EXPECT_FALSE(anim->IsTriggerSet("Reset"));
}

TEST_F(AnimatorTest, FollowsTransitionsAndParametersAddedAfterItStarted) {
    auto c = CharacterLike();
    anim->SetController(c);
    anim->SetTrigger("Throw");
    anim->Advance(0.01F);
    anim->Advance(0.01F);
    ASSERT_EQ(anim->currentStateName(), "Throw");
    // The controller is changed while the animator is running it. Half of the 0.5 s clip is 0.25
    // s, and 0.01 + 0.3 = 0.31 s is past that but short of the full length, so only the new
    // transition can fire.
    c->AfterExit("Throw", "Sad", 0.5F);
    anim->Advance(0.3F);
    EXPECT_EQ(anim->currentStateName(), "Sad");
    // The Sad bool was never set, so the first step leaves Sad for Idle. The second finds nothing
    // to do there, as the Throw trigger was used up earlier.
    anim->Advance(0.01F);
    anim->Advance(0.01F);
    ASSERT_EQ(anim->currentStateName(), "Idle");
    c->AddBool("Run").AddState("Run", Flip("Run", {"run"}, 4.0F, true)).OnBool("Idle", "Run", "Run", true);
    anim->SetBool("Run", true);
    anim->Advance(0.01F);
    EXPECT_EQ(anim->currentStateName(), "Run");
    EXPECT_EQ(picture->sprite, "run");
}

TEST(AnimatorEvents, FireOncePerPass) {
    Engine eng;
    auto clip = std::make_shared<AnimationClip>("Leaf");
    // The clip has no frames or keys to take a length from, so it is given one; the last event
    // sits exactly at that end.
    clip->explicitLength = 1.0F;
    clip->events = {{0.0F, "Begin"}, {0.5F, "Half"}, {1.0F, "OnFinishedAnimation"}};
    // A copy of the clip itself, not of the pointer, so that making it loop leaves the first clip
    // as it is.
    auto loopClip = std::make_shared<AnimationClip>(*clip);
    loopClip->name = "Loop";
    loopClip->loop = true;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Grow", clip).AddState("Loop", loopClip);

    GameObject& o = eng.CreateObject("Leaf");
    auto& anim = o.AddComponent<Animator>();
    anim.SetController(c);
    std::vector<std::string> seen;
    // This listener hears every event by name, in order; the one below hears only the event it
    // names.
    anim.OnAnimationEvent.Add([&](const std::string& n) { seen.push_back(n); });
    int finished = 0;
    anim.AddEventListener("OnFinishedAnimation", [&] { ++finished; });

    // Ten steps make 2.5 s, well past the clip's end at 1 s, and the later steps must not repeat
    // the end event.
    for (int i = 0; i < 10; ++i) anim.Advance(0.25F);
    EXPECT_EQ(seen, (std::vector<std::string>{"Begin", "Half", "OnFinishedAnimation"}));
    EXPECT_EQ(finished, 1) << "a clip that does not loop passes its end once";

    anim.Play("Grow");  // a new pass
    // A single step over the whole clip still delivers the end event.
    anim.Advance(2.0F);
    EXPECT_EQ(finished, 2);

    seen.clear();
    anim.Play("Loop");
    anim.Advance(0.75F);  // Begin, Half
    anim.Advance(1.0F);   // the end of pass 1, then the start and half of pass 2
    // In total 1.75 s have passed, short of the second end at 2 s, so the end event appears once.
    // It comes before the Begin of the pass that follows it.
    EXPECT_EQ(seen, (std::vector<std::string>{"Begin", "Half", "OnFinishedAnimation", "Begin", "Half"}));
}

TEST(AnimatorEvents, AListenerThatChangesStateStopsTheRestOfThePass) {
    Engine eng;
    auto clip = std::make_shared<AnimationClip>("A");
    clip->explicitLength = 1.0F;
    clip->events = {{0.2F, "Jump"}, {0.4F, "Late"}};
    auto other = std::make_shared<AnimationClip>("B");
    other->explicitLength = 1.0F;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A", clip).AddState("B", other);
    GameObject& o = eng.CreateObject("O");
    auto& anim = o.AddComponent<Animator>();
    anim.SetController(c);
    int late = 0;
    // The listener runs inside Advance and swaps the state while the events of that step are still
    // being delivered.
    anim.AddEventListener("Jump", [&] { anim.Play("B"); });
    anim.AddEventListener("Late", [&] { ++late; });
    // This one step crosses both events, at 0.2 and 0.4 s. Jump comes first and moves to B, so
    // Late, which belongs to the clip just left, must not be heard.
    anim.Advance(0.5F);
    EXPECT_EQ(anim.currentStateName(), "B");
    EXPECT_EQ(late, 0);
}

TEST(AnimatorTransform, KeysInterpolatePerChannel) {
    Engine eng;
    auto clip = std::make_shared<AnimationClip>("Pulse");
    // Each key holds a time, position, scale and rotation. An empty value means that the channel
    // has no key at that time, so it runs straight between the keys that do set it.
    clip->keys = {{0.0F, Vec3{0, 0, 0}, Vec3{1, 1, 1}, std::nullopt},
                  {1.0F, Vec3{2, 4, 0}, std::nullopt, 90.0F},
                  {2.0F, std::nullopt, Vec3{3, 3, 1}, std::nullopt}};
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Pulse", clip);
    GameObject& o = eng.CreateObject("O");
    auto& anim = o.AddComponent<Animator>();
    anim.SetController(c);
    // At 0.5 s the position is halfway from 0 to 1 s, giving 1 and 2. The scale is a quarter of
    // the way from 1 to 3 over two seconds, giving 1.5.
    anim.Advance(0.5F);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 1.0F);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 2.0F);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.5F) << "scale runs from the key at 0 to the key at 2";
    EXPECT_FLOAT_EQ(o.transform().localRotation(), 90.0F) << "before its only key a channel holds that key";
    anim.Advance(5.0F);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 2.0F) << "held after the last key";
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 3.0F);
}

}  // namespace
}  // namespace engine
