// Lamps on the game scene: charging by destroyed bubbles of their colour, lighting up when full,
// loading their power into the launcher bubble, and the level's lamp switches.
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/powerups/LampColours.hpp"
#include "game/playfield/PowerUp.hpp"
#include "game/powerups/PowerupFixture.hpp"

namespace bobblimo::testing {
namespace {

// Tests the lamps inside the running game scene. Most tests call Play(), which builds the HUD,
// sets the phase to Playing and waits for a new bubble in the launcher. They then raise
// Ball::OnDestroy directly in place of real matches and read charge, light and animator trigger
// back from the lamp found by its power. Taps go through Lamp::OnClick, and their result is read
// from the bubble waiting in the launcher. Tests that loop over full cases call TearDown and SetUp
// between them, so that one case leaves no charge to the next.
class Lamps : public PowerupFixture {
protected:
    // `extra` is spliced in right before the STARS line, so it must consist of whole lines that
    // end in a newline. The default switches all four lamps on.
    void Play(const std::string& extra = "POWERUPS 1/1/1/1\n") {
        // Bubbles of all four lamp colours: a lamp of a colour the level lacks stays hidden.
        auto rows = Field(4);
        // Field(4) supplies blue, green and red; these two cells in the last row add the colours
        // of the TRIPLE and FIRE lamps.
        rows[3][0] = 5;   // yellow
        rows[3][10] = 6;  // orange
        std::string text = LevelText(0, rows);
        text.insert(text.find("STARS"), extra);
        StartLevel(text);
        BuildPowerupHud(engine_->scenes().activeScene());
        RunSeconds(2.0F);
        GameEvent::SetGameStatus(GameState::Playing);
        // Tap tests need a bubble to load, so Play ends once one is waiting and still marked new.
        // The limit turns a bubble that does not arrive into a failed assertion instead of an
        // endless wait.
        ASSERT_TRUE(engine_->RunUntil(
            [this] {
                Ball* b = Controller().lauchingBall.get();
                return b != nullptr && b->newBall;
            },
            200));
    }
    // Raises the event as if that many bubbles had gone; the field itself is not touched, so the
    // charge follows from the events alone.
    static void Destroyed(ItemColor color, int times) {
        for (int i = 0; i < times; ++i) Ball::OnDestroy.Raise(color);
    }
    [[nodiscard]] Ball* Launcher() const { return SlotCell("boxCatapult").Busy(); }
};

TEST_F(Lamps, FifteenBubblesOfItsColourLightTheLamp) {
    Play();
    Lamp& lamp = LampOf(Powerups::FIRE);
    ASSERT_EQ(lamp.colorLamp, ItemColor::ORANGE);
    EXPECT_EQ(lamp.Charge(), 0.0F);

    Destroyed(ItemColor::ORANGE, 14);
    // One bubble adds 1/15, so fourteen give about 0.933: close to full, yet neither light nor
    // animation may start.
    EXPECT_NEAR(lamp.Charge(), 14.0F / 15.0F, 1e-5F);
    EXPECT_FALSE(lamp.light->activeSelf());
    EXPECT_FALSE(lamp.anim->IsTriggerSet("Play"));

    Destroyed(ItemColor::ORANGE, 1);
    // Compared exactly: adding 1/15 fifteen times in float can miss 1.0, and a charge a hair below
    // full would fail here.
    EXPECT_EQ(lamp.Charge(), 1.0F) << "fifteen fifteenths fill it exactly";
    EXPECT_TRUE(lamp.light->activeSelf());
    EXPECT_TRUE(lamp.anim->IsTriggerSet("Play"));

    Destroyed(ItemColor::ORANGE, 3);
    // Surplus bubbles must not push the charge past full; eighteen fifteenths would be 1.2.
    EXPECT_EQ(lamp.Charge(), 1.0F);
}

TEST_F(Lamps, OtherColoursDoNotCharge) {
    Play();
    // Red is the colour of none of the four lamps, so not one of them may move.
    Destroyed(ItemColor::RED, 5);
    for (Powerups p : {Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE})
        EXPECT_EQ(LampOf(p).Charge(), 0.0F) << ToString(p);
    Destroyed(ItemColor::GREEN, 2);
    EXPECT_NEAR(LampOf(Powerups::GROW).Charge(), 2.0F / 15.0F, 1e-5F);
}

TEST_F(Lamps, OnlyPlayAndShotsCharge) {
    struct Case {
        GameState phase;
        bool charges;
    };
    // Shots count as play: bubbles destroyed during BlockedGame still charge, while the pause and
    // the end phases ignore them.
    for (const Case& c : {Case{GameState::Playing, true}, Case{GameState::BlockedGame, true}, Case{GameState::Pause, false},
                          Case{GameState::WinProccess, false}, Case{GameState::OutOfMoves, false}}) {
        SCOPED_TRACE(std::string(ToString(c.phase)));
        Play();
        // Set after Play, which itself ends in Playing; the other way round the case's phase would
        // be overwritten.
        GameEvent::SetGameStatus(c.phase);
        Destroyed(ItemColor::BLUE, 3);
        EXPECT_EQ(LampOf(Powerups::WATER).Charge() > 0.0F, c.charges);
        // Rebuilds the fixture for the next case. The last SetUp also leaves something for the
        // TearDown that GoogleTest calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(Lamps, AFullLampLoadsItsPowerIntoTheLauncherBubble) {
    Play();
    Lamp& lamp = LampOf(Powerups::WATER);
    Destroyed(ItemColor::BLUE, 15);
    Ball* waiting = Launcher();
    ASSERT_NE(waiting, nullptr);

    lamp.OnClick();

    // The waiting bubble is converted in place, so the pointer taken before the tap must now show
    // the power and the Extra kind.
    EXPECT_EQ(waiting->powerUp, Powerups::WATER);
    EXPECT_EQ(waiting->itemKind().itemType, ItemTypes::Extra);
    EXPECT_EQ(lamp.Charge(), 0.0F);
    EXPECT_FALSE(lamp.light->activeSelf());
    EXPECT_TRUE(lamp.lightningEffect->activeSelf());
}

TEST_F(Lamps, TapsThatDoNothing) {
    // Each case breaks one condition for loading (charge, phase, a power already loaded, a colour
    // bubble) and keeps the others, so a failure points at a single check.
    struct Case {
        const char* name;
        int fill;
        GameState phase;
        Powerups inLauncher;
        bool colourBubble;
    };
    const std::vector<Case> cases{
        {"charge not full", 14, GameState::Playing, Powerups::NONE, false},
        {"during a shot", 15, GameState::BlockedGame, Powerups::NONE, false},
        {"a FIRE bubble in the launcher", 15, GameState::Playing, Powerups::FIRE, false},
        {"a colour bubble in the launcher", 15, GameState::Playing, Powerups::NONE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play();
        Lamp& lamp = LampOf(Powerups::TRIPLE);
        Destroyed(ItemColor::YELLOW, c.fill);
        // Read before the tap because the expected value differs: 14/15 in the first case, 1 in
        // the others.
        const float charge = lamp.Charge();
        Ball* waiting = Launcher();
        ASSERT_NE(waiting, nullptr);
        if (c.inLauncher != Powerups::NONE) PowerUp::SetPower(*waiting, c.inLauncher);
        waiting->colorBoost = c.colourBubble;
        GameEvent::SetGameStatus(c.phase);

        lamp.OnClick();

        // A refused tap costs nothing: the FIRE bubble stays FIRE instead of turning into TRIPLE,
        // and the charge is kept for a later tap.
        EXPECT_EQ(waiting->powerUp, c.inLauncher);
        EXPECT_EQ(lamp.Charge(), charge);
        EXPECT_FALSE(lamp.lightningEffect->activeSelf());
        TearDown();
        SetUp();
    }
}

TEST_F(Lamps, TapsOnLampsThatAreNotYellowRaiseTheIdleEvent) {
    Play();
    int idle = 0;
    // Declared after `idle`, and therefore destroyed before it, because the handler holds the
    // counter by reference.
    const engine::Subscription<> listen(Lamp::OnIdleAction, [&idle] { ++idle; });
    LampOf(Powerups::FIRE).OnClick();
    EXPECT_EQ(idle, 1) << "raised even when the lamp is empty";
    LampOf(Powerups::TRIPLE).OnClick();
    EXPECT_EQ(idle, 1) << "the yellow lamp stays quiet";
}

TEST_F(Lamps, TheLevelsSwitchesHideTheirLamps) {
    // Play puts all four colours on the field, so a lamp missing here is hidden by its switch and
    // not for want of its colour.
    Play("POWERUPS 1/0/1/0\n");
    engine_->RunFrames(2);
    EXPECT_TRUE(LampOf(Powerups::FIRE).gameObject().activeSelf());
    EXPECT_FALSE(LampOf(Powerups::GROW).gameObject().activeSelf());
    EXPECT_TRUE(LampOf(Powerups::WATER).gameObject().activeSelf());
    EXPECT_FALSE(LampOf(Powerups::TRIPLE).gameObject().activeSelf());
    Destroyed(ItemColor::GREEN, 15);
    EXPECT_EQ(LampOf(Powerups::GROW).Charge(), 0.0F) << "a hidden lamp does not listen";
}

TEST_F(Lamps, ALampOfAColourTheLevelLacksStaysHidden) {
    // Blue, green and red only: the orange FIRE and the yellow TRIPLE lamp could never charge.
    std::string text = LevelText(0, Field(4));
    // The reverse of the switch test: every switch is on, so a missing colour is what hides a
    // lamp. Play() is not used because it would add yellow and orange.
    text.insert(text.find("STARS"), "POWERUPS 1/1/1/1\n");
    StartLevel(text);
    BuildPowerupHud(engine_->scenes().activeScene());
    engine_->RunFrames(2);
    EXPECT_FALSE(LampOf(Powerups::FIRE).gameObject().activeSelf());
    EXPECT_TRUE(LampOf(Powerups::GROW).gameObject().activeSelf());
    EXPECT_TRUE(LampOf(Powerups::WATER).gameObject().activeSelf());
    EXPECT_FALSE(LampOf(Powerups::TRIPLE).gameObject().activeSelf());
    // Two warnings, matching the two lamps that stay hidden.
    EXPECT_EQ(LampColours::Warnings().size(), 2U);
}

TEST_F(Lamps, ALampWithoutColourLogsTheError) {
    Play();
    engine::GameObject& obj = engine_->CreateObject("BrokenLamp");
    auto& fill = obj.AddComponent<engine::UIImage>();
    auto& lamp = obj.AddComponent<Lamp>();
    // The lamp has a picture to fill but is given no colorLamp, so the missing colour is what gets
    // logged.
    lamp.fillRect = &fill;
    engine_->Step();
    EXPECT_TRUE(engine_->log().Contains("lamp's color not defined"));
    EXPECT_EQ(lamp.Charge(), 0.0F);
}

TEST_F(Lamps, AFullLampSometimesPlaysItsAnimationAgain) {
    Play();
    Lamp& lamp = LampOf(Powerups::FIRE);
    Destroyed(ItemColor::ORANGE, 15);
    int plays = 0;
    for (int i = 0; i < 600; ++i) {
        // The trigger is cleared before the step and the state forced back to Idle after it, so
        // each frame is judged alone. Otherwise one replay lasting several frames would be counted
        // repeatedly.
        lamp.anim->ResetTrigger("Play");
        engine_->Step();
        if (lamp.anim->IsTriggerSet("Play") || lamp.anim->IsInState("Play")) ++plays;
        lamp.anim->Play("Idle");
    }
    // At one frame in a hundred, 600 frames give about 6 replays; the bounds of 1 to 29 leave room
    // for chance.
    EXPECT_GT(plays, 0);
    EXPECT_LT(plays, 30) << "about one frame in a hundred";
}

}  // namespace
}  // namespace bobblimo::testing
