// The launcher slots on the real game scene: refill with colours still in play, the moves rule,
// recolouring of the launcher bubble and the instant moves of the win sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/playfield/FieldConsistency.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/bouncer.hpp"
#include "game/scenes/GameSceneFixture.hpp"

namespace bobblimo::testing {
namespace {

// Twelve rows alternating blue (1) and red (3) bubbles.
std::string BlueRedLevel() {
    std::string text = "MODE 0\nSIZE 11/12\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 100/200/300\n";
    // An even r + c writes code 1 and an odd one code 3, so row 0 reads 1 3 1 and row 1 reads 3 1
    // 3, a checkerboard rather than solid rows. The last column takes the newline in place of the
    // space, which is what ends a row.
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < FieldGeometry::kColumns; ++c) text += std::string((r + c) % 2 == 0 ? "1" : "3") + (c + 1 < FieldGeometry::kColumns ? " " : "\n");
    return text;
}

// Drives the slots through level start, the move limit and the game status, mostly without a real
// shot, so a refill rule can be checked apart from flight and matching.
class LauncherQueue : public GameSceneFixture {
protected:
    // Recolours through the bubble's ColorManager and passes over bubbles without one. The level's
    // own colour set is left as loaded, which lets a test make the field and the level disagree.
    void PaintField(ItemColor color) {
        for (Ball* b : FieldBubbles())
            if (auto* changer = b->gameObject().GetComponent<ColorManager>()) changer->SetColor(color);
    }
    /// Start-up and field move; the blocker of the move hands over to play.
    void PlayLevel() {
        StartLevel(BlueRedLevel());
        RunSeconds(2.0F);
        // A fatal assertion needs a void function and leaves only this helper, not the calling
        // test. Tests therefore still check their slot pointers before using them.
        ASSERT_EQ(GameEvent::GameStatus(), GameState::Playing);
        RunSeconds(1.0F);
    }
};

TEST_F(LauncherQueue, BothSlotsFillWithColoursStillOnTheField) {
    StartLevel(BlueRedLevel());
    PaintField(ItemColor::BLUE);  // the level's set still holds red; the field does not
    // The repaint has to come before this run, because the slots are filled during it. The 3
    // seconds equal the two waits of PlayLevel together.
    RunSeconds(3.0F);
    ASSERT_EQ(GameEvent::GameStatus(), GameState::Playing);

    Ball* launcher = SlotCell("boxCatapult").Busy();
    Ball* next = SlotCell("boxSecond").Busy();
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(launcher->itemKind().color, ItemColor::BLUE);
    EXPECT_EQ(next->itemKind().color, ItemColor::BLUE);
    // The controller's reference and the slot must name the same bubble, since other tests fire
    // through the controller but look at the slot.
    EXPECT_EQ(Controller().lauchingBall.get(), launcher);
    EXPECT_TRUE(launcher->newBall) << "ready to fire once the move into the launcher ended";
    EXPECT_FALSE(next->newBall);
    EXPECT_TRUE(launcher->NotSorting);
    EXPECT_EQ(launcher->gameObject().layer(), 17);
    // Layer 9 is the mark of a settled field bubble in the shot tests, so a bubble still waiting
    // in the launcher must not carry it.
    EXPECT_NE(launcher->gameObject().layer(), 9);
    EXPECT_NEAR(launcher->transform().position().x, 0.0F, 1e-4F) << "the launcher stands at x 0";
    EXPECT_NE(launcher->gameObject().GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_FALSE(launcher->gameObject().GetComponent<engine::CircleCollider2D>()->enabled());
    EXPECT_EQ(launcher->square.get(), nullptr) << "a launcher bubble is not bound to a grid cell";
    EXPECT_FALSE(launcher->sprite()->enabled()) << "the character shows the launcher bubble instead";
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(LauncherQueue, TheEnteringBubbleIsAnnouncedByColourName) {
    std::vector<std::string> heard;
    // Subscribed before PlayLevel because the announcement comes during start-up. The vector is
    // declared first so that it outlives the subscription whose callback writes to it.
    engine::Subscription<const std::string&> listen(bouncer::OnCharacterAnim,
                                                    [&heard](const std::string& c) { heard.push_back(c); });
    PlayLevel();
    // Two slots are filled but one name is heard: the bubble waiting in the second slot is not
    // announced.
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0], std::string(ToString(SlotCell("boxCatapult").Busy()->itemKind().color)));
}

TEST_F(LauncherQueue, OneMoveLeftLeavesTheNextSlotEmpty) {
    PlayLevel();
    Ball* fired = SlotCell("boxCatapult").Busy();
    Ball* last = SlotCell("boxSecond").Busy();
    ASSERT_NE(fired, nullptr);
    ASSERT_NE(last, nullptr);
    // Blocking the game first keeps the launcher from being refilled while the bubble is marked as
    // fired and the limit is lowered.
    GameEvent::SetGameStatus(GameState::BlockedGame);
    fired->setTarget = true;
    // Lowered before play resumes, so the refill sees a single move: enough for the bubble moving
    // up, with none left for a new one behind it.
    LevelData::SetLimitAmount(1.0F);
    engine_->Step();
    GameEvent::SetGameStatus(GameState::Playing);
    RunSeconds(0.5F);
    EXPECT_EQ(SlotCell("boxCatapult").Busy(), last) << "the last move's bubble is in the launcher";
    EXPECT_EQ(SlotCell("boxSecond").Busy(), nullptr);
    // Two moves cover the launcher bubble and one behind it, so a single step is now enough to
    // fill the second slot.
    LevelData::SetLimitAmount(2.0F);
    engine_->Step();
    EXPECT_NE(SlotCell("boxSecond").Busy(), nullptr);
}

TEST_F(LauncherQueue, TheThirdSlotWaitsForTheBoostAndThreeMoves) {
    BoostVariables::ExtraSwitchBallsBoost = true;
    StartLevel(BlueRedLevel());
    // With the boost on, two moves are still one short of three slots, so this run must end with
    // the third slot empty.
    LevelData::SetLimitAmount(2.0F);
    RunSeconds(3.0F);
    EXPECT_EQ(SlotCell("boxFirst").Busy(), nullptr);
    // The boost shows on the slot at once: its wheel flag and its first child are on although it
    // holds no bubble yet.
    EXPECT_TRUE(SlotCell("boxFirst").enabledWheel);
    EXPECT_TRUE(SlotCell("boxFirst").transform().GetChild(0)->gameObject().activeSelf());
    LevelData::SetLimitAmount(3.0F);
    engine_->Step();
    EXPECT_NE(SlotCell("boxFirst").Busy(), nullptr);
}

TEST_F(LauncherQueue, ALauncherBubbleWhoseColourLeftIsRecoloured) {
    PlayLevel();
    Ball* launcher = SlotCell("boxCatapult").Busy();
    ASSERT_NE(launcher, nullptr);
    // The level has two colours, so painting the field with the one the launcher bubble does not
    // have removes that bubble's colour from the field entirely.
    const ItemColor other = launcher->itemKind().color == ItemColor::BLUE ? ItemColor::RED : ItemColor::BLUE;
    PaintField(other);
    Controller().SetColorsForNewBall();
    EXPECT_EQ(launcher->itemKind().color, other);
    // The dictionary is rebuilt from the field: one colour left gives one entry, stored under key
    // 0.
    ASSERT_EQ(mainscript::colorsDict.size(), 1U);
    EXPECT_EQ(mainscript::colorsDict.at(0), other);
    EXPECT_TRUE(engine_->log().Contains("Replace color " + std::string(ToString(other))));
}

TEST_F(LauncherQueue, WithNoColourLeftTheLauncherBubbleKeepsItsOwn) {
    PlayLevel();
    Ball* launcher = SlotCell("boxCatapult").Busy();
    ASSERT_NE(launcher, nullptr);
    const ItemColor own = launcher->itemKind().color;
    // Marking all field bubbles as destroyed is enough to take them out of the colour count, so
    // the recolouring has nothing to choose from and must leave the launcher bubble as it is.
    for (Ball* b : FieldBubbles()) b->SetDestroyed(true);
    Controller().SetColorsForNewBall();
    EXPECT_TRUE(mainscript::colorsDict.empty());
    EXPECT_EQ(launcher->itemKind().color, own);
}

// Five level colours, a field of one: every bubble made for the slots while the launcher empties
// again and again takes the field's colour, not just the first ones.
TEST_F(LauncherQueue, EveryNewSlotBubbleTakesTheOneColourLeftOnTheField) {
    // The staggered rows hold 11 and then 10 cells. All five colours appear, so a slot bubble
    // drawn from the level's set instead of the field would soon show a colour other than green.
    StartLevel("MODE 0\nSIZE 11/2\nLIMIT 0/40\nSTARS 100/200/300\n1 2 3 4 5 1 2 3 4 5 1\n2 3 4 5 1 2 3 4 5 1\n");
    ASSERT_EQ(LevelData::colorsDict.size(), 5U);
    PaintField(ItemColor::GREEN);
    RunSeconds(3.0F);
    ASSERT_EQ(GameEvent::GameStatus(), GameState::Playing);
    std::vector<engine::Ref<Ball>> made;
    for (int round = 0; round < 16; ++round) {
        Ball* next = SlotCell("boxSecond").Busy();
        ASSERT_NE(next, nullptr) << "round " << round;
        // Last round's bubble is now in the launcher and still alive, so the comparison is valid.
        // A slot that kept its old bubble would add nothing here and the final count would fall
        // below 16.
        if (made.empty() || made.back().get() != next) made.emplace_back(next);
        EXPECT_EQ(next->itemKind().color, ItemColor::GREEN) << "round " << round;
        // The launcher bubble goes; the next one moves up and a new one is made behind it.
        Ball* launcher = SlotCell("boxCatapult").Busy();
        ASSERT_NE(launcher, nullptr) << "round " << round;
        // Destroying the bubble empties the launcher without a shot, so nothing lands on the field
        // to change its colours between rounds.
        engine_->Destroy(launcher->gameObject());
        ASSERT_TRUE(engine_->RunUntil(
            [this, next] {
                // Waits for both halves of the refill. Testing second against next rules out a
                // moment when both slots name the same bubble.
                const Ball* second = SlotCell("boxSecond").Busy();
                return SlotCell("boxCatapult").Busy() == next && second != nullptr && second != next;
            },
            120))
            << "round " << round;
    }
    EXPECT_EQ(made.size(), 16U) << "a new bubble each round";
}

TEST_F(LauncherQueue, AFiredBubbleLeavesTheLauncherAndPlayRefillsIt) {
    PlayLevel();
    Ball* fired = SlotCell("boxCatapult").Busy();
    ASSERT_NE(fired, nullptr);
    GameEvent::SetGameStatus(GameState::BlockedGame);
    fired->setTarget = true;
    engine_->Step();
    EXPECT_EQ(SlotCell("boxCatapult").Busy(), nullptr);
    // The extra step shows that the slot stays empty under BlockedGame, and was not merely caught
    // in the frame it was vacated.
    engine_->Step();
    EXPECT_EQ(SlotCell("boxCatapult").Busy(), nullptr) << "no refill while the shot resolves";
    GameEvent::SetGameStatus(GameState::Playing);
    engine_->Step();
    EXPECT_NE(SlotCell("boxCatapult").Busy(), nullptr);
    EXPECT_NE(SlotCell("boxCatapult").Busy(), fired);
}

TEST_F(LauncherQueue, SlotsFreezeWhileTheLauncherAnimates) {
    StartLevel(BlueRedLevel());
    Square::waitForAnim = true;
    RunSeconds(2.5F);
    EXPECT_EQ(SlotCell("boxSecond").Busy(), nullptr);
    EXPECT_EQ(SlotCell("boxCatapult").Busy(), nullptr);
    // The flag is static and shared by all squares, so it is put back before the next test. The
    // checks above are non-fatal, so this line is reached even when they fail.
    Square::waitForAnim = false;
}

TEST_F(LauncherQueue, WinSequenceMovesAreInstantAndOnlyWhilePlayingOrWinning) {
    PlayLevel();
    Ball* next = SlotCell("boxSecond").Busy();
    ASSERT_NE(next, nullptr);
    auto* move = next->gameObject().GetComponent<bouncer>();
    GameEvent::SetGameStatus(GameState::Pause);
    const engine::Vec3 before = next->transform().position();
    move->bounceTo({1.0F, 1.0F, 0.0F});
    engine_->Step();
    EXPECT_NEAR(next->transform().position().x, before.x, 1e-5F) << "no move while paused";

    GameEvent::SetGameStatus(GameState::WinProccess);
    move->bounceTo({1.0F, 1.0F, 0.0F});
    // One step is the whole move: an animated bounce would still be on its way when the position
    // is read.
    engine_->Step();
    EXPECT_NEAR(next->transform().position().x, 1.0F, 1e-4F);
    EXPECT_NEAR(next->transform().position().y, 1.0F, 1e-4F);
    EXPECT_NEAR(next->transform().position().z, before.z, 1e-5F) << "keeps its own depth";
}

TEST_F(LauncherQueue, WinSequenceRefillsTheNextSlotWithOneMoveLeft) {
    PlayLevel();
    LevelData::SetLimitAmount(1.0F);
    GameEvent::SetGameStatus(GameState::WinProccess);
    Square& next = SlotCell("boxSecond");
    // Empties the slot directly, without firing. In normal play one remaining move would leave it
    // empty, as OneMoveLeftLeavesTheNextSlotEmpty shows; the win sequence must fill it all the
    // same.
    next.SetBusy(nullptr);
    engine_->Step();
    EXPECT_NE(next.Busy(), nullptr);
}

}  // namespace
}  // namespace bobblimo::testing

namespace bobblimo::testing {
namespace {

TEST_F(LauncherQueue, WithTheExtraBubbleBoostEachSlotKeepsOneBubbleAndNoneIsLeftBehind) {
    BoostVariables::ExtraSwitchBallsBoost = true;
    PlayLevel();
    RunSeconds(2.0F);
    int launcherBubbles = 0;
    // Counts bubbles in the scene rather than slots, so one that no slot refers to any more would
    // raise the total above three even though the slot checks pass.
    for (engine::GameObject* obj : engine_->FindGameObjectsWithTag("Ball"))
        if (obj->layer() == FieldLayers::kNewBall) ++launcherBubbles;
    EXPECT_NE(SlotCell("boxCatapult").Busy(), nullptr);
    EXPECT_NE(SlotCell("boxSecond").Busy(), nullptr);
    EXPECT_NE(SlotCell("boxFirst").Busy(), nullptr);
    EXPECT_EQ(launcherBubbles, 3) << "a bubble on its way from the third slot must not be let go";
}

}  // namespace
}  // namespace bobblimo::testing
