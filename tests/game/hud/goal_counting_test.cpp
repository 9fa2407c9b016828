// What counts towards each goal on the real game scene: target stars, freed creatures, a cleared Round field.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.hpp"
#include "game/hud/Counter.hpp"
#include "game/levels/Cub.hpp"
#include "game/playfield/GoalProgress.hpp"
#include "game/levels/LevelRulesFixture.hpp"
#include "game/hud/RoundFieldCount.hpp"
#include "game/hud/SmoothMove.hpp"
#include "game/playfield/TargetFlight.hpp"

namespace bobblimo::testing {
namespace {

// Row 0 has five empty cells (columns 1, 3, 5, 7, 9).
const char* const kFiveGaps = "MODE 0\nSIZE 11/2\nLIMIT 0/20\nSTARS 100/200/300\n1 0 3 0 2 0 1 0 3 0 2\n2 3 1 2 3 1 2 3 1 2\n";
// Three creatures (codes 8-13) among plain bubbles.
const char* const kThreeCubs = "MODE 2\nSIZE 11/2\nLIMIT 0/20\nSTARS 100/200/300\n8 1 2 9 1 2 3 1 2 10 1\n1 2 3 1 2 3 1 2 3 1\n";
// A centre wheel (code 14) with six bubbles around it.
const char* const kRound = "MODE 1\nSIZE 11/3\nLIMIT 0/20\nSTARS 100/200/300\n0 0 0 0 1 2 0 0 0 0 0\n0 0 0 0 3 14 1 0 0 0 0\n0 0 0 0 2 3 0 0 0 0 0\n";

// Adds the helpers for goal tests to the shared level fixture. The tests start a small level from
// text, set the game state by hand, and then compare the goal's own count with the text on the
// counter, which can differ for a while.
class GoalCounting : public LevelRulesFixture {
protected:
    static constexpr int kEarlyLevel = 150;  // a Top goal of 6 below level 200

    // The list is built anew on each call and shows the field at that moment, so a test that asks
    // again after removing a bubble gets the ones left.
    [[nodiscard]] std::vector<Ball*> Bubbles(bool cubs) const {
        std::vector<Ball*> out;
        for (Ball* b : FieldBubbles())
            if ((b->itemKind().itemType == ItemTypes::Cub) == cubs) out.push_back(b);
        return out;
    }
    [[nodiscard]] std::string TargetText() const { return Hud("Target")->GetComponent<engine::Text>()->text; }
};

TEST_F(GoalCounting, TopStartsWithTheEmptyTopCellsAndOneMoreCompletesIt) {
    StartSettled(kFiveGaps, kEarlyLevel);
    ASSERT_EQ(LevelData::GetTotalTargetCount(), 6);
    // The five gaps in row 0 count from the start, so one more cleared top bubble takes 5 to the
    // goal of 6.
    EXPECT_EQ(LevelData::GetTargetCount(), 5);
    EXPECT_EQ(TargetText(), "5/6");
    // In this state a star counts as soon as it runs, so no flight has to be waited for.
    GameEvent::SetGameStatus(GameState::BlockedGame);
    Ball* top = nullptr;
    for (Ball* b : FieldBubbles())
        if (b->isTarget) top = b;
    ASSERT_NE(top, nullptr);
    top->destroy(false, {}, nullptr);
    // The star left by the bubble needs frames to start and count; the total is read after two.
    engine_->Step();
    engine_->Step();
    EXPECT_EQ(LevelData::GetTargetCount(), 6);
    EXPECT_TRUE(LevelData::targetManager->CheckTargetComplete());
}

TEST_F(GoalCounting, TopCounterNeverShowsMoreThanTheTotal) {
    StartSettled(kFiveGaps, kEarlyLevel);
    // 5 + 3 gives 8. The stored count keeps the surplus, and only the text is held at the total of
    // 6.
    LevelData::AddTargetCount(3);
    engine_->Step();
    EXPECT_EQ(LevelData::GetTargetCount(), 8);
    EXPECT_EQ(TargetText(), "6/6");
}

TEST_F(GoalCounting, ATopStarCountsAtOnceDuringAShotAndFliesWhilePlaying) {
    StartSettled(kFiveGaps, kEarlyLevel);
    for (const GameState phase : {GameState::BlockedGame, GameState::Playing}) {
        GameEvent::SetGameStatus(phase);
        // The count carries over from the first pass to the second, so each pass compares with its
        // own starting value.
        const int before = LevelData::GetTargetCount();
        engine::GameObject* star = engine_->Instantiate(GoalProgress::kTargetStarTemplate, {1.0F, 3.0F, 0.0F});
        ASSERT_NE(star, nullptr);
        // The Ref turns false when the object is destroyed, while the plain pointer would dangle.
        // After the wait only the Ref may be used.
        engine::Ref<engine::GameObject> ref = star;
        engine_->Step();
        EXPECT_EQ(LevelData::GetTargetCount(), before + 1) << ToString(phase);
        auto* move = star->GetComponentInChildren<SmoothMove>();
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->flying, phase == GameState::Playing);
        EXPECT_EQ(star->transform().parent(), &engine_->Find("-Meshes")->transform()) << "it rides with the field";
        // The wait is long enough for the flight to end. The star made during the shot never flew
        // and is still there.
        RunSeconds(2.6F);
        EXPECT_EQ(static_cast<bool>(ref), phase != GameState::Playing) << "a flying star goes once it arrives";
    }
}

TEST_F(GoalCounting, RescuePetsCountsEveryCreatureUntilTheGoalAndAStarAreReached) {
    StartSettled(kThreeCubs);
    ASSERT_EQ(LevelData::GetTotalTargetCount(), 3);
    GameEvent::SetGameStatus(GameState::Playing);
    std::vector<Ball*> cubs = Bubbles(true);
    ASSERT_EQ(cubs.size(), 3U);
    // 3 of 3 is complete, yet the next creature takes the count to 4, because a full count alone
    // does not close the goal.
    LevelData::AddTargetCount(3);  // complete, but no star yet: creatures still count
    GoalProgress::FlyToTarget(*cubs[0]);
    EXPECT_EQ(LevelData::GetTargetCount(), 4);
    mainscript::score = 120;
    // The stars are worked out during a frame: a score of 120 passes the first mark of 100 in the
    // level text, which gives one star.
    engine_->Step();
    ASSERT_EQ(Controller().stars, 1);
    GoalProgress::FlyToTarget(*cubs[1]);
    EXPECT_EQ(LevelData::GetTargetCount(), 4) << "with a star the flight adds nothing";
}

TEST_F(GoalCounting, AFreedCreatureFliesToTheGoalIconAndLeavesACubBehind) {
    StartSettled(kThreeCubs);
    GameEvent::SetGameStatus(GameState::Playing);
    Ball* cub = Bubbles(true).front();
    engine::Ref<engine::GameObject> ref = &cub->gameObject();
    // The number of cubs is taken before the bubble leaves, so the check does not depend on how
    // many the scene already has.
    const std::size_t cubsBefore = engine_->FindObjectsOfType<Cub>().size();
    GoalProgress::BubbleLeavesField(*cub);
    EXPECT_EQ(LevelData::GetTargetCount(), 1);
    EXPECT_EQ(engine_->FindObjectsOfType<Cub>().size(), cubsBefore + 1);
    // The icon belongs to the HUD, so its place is converted to world space before it can be
    // compared with the bubble's position.
    const engine::Vec3 icon = GoalProgress::WorldPositionOf(*Hud("Target_Icon"));
    // At 0.52 s the bubble has reached the icon but still exists. Another 0.1 s takes it past its
    // 0.6 s and it is gone.
    RunSeconds(0.52F);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(ref->transform().position().x, icon.x, 1e-3F);
    EXPECT_NEAR(ref->transform().position().y, icon.y, 1e-3F);
    RunSeconds(0.1F);
    EXPECT_FALSE(ref) << "the bubble goes 0.6 s after it set off";
}

TEST_F(GoalCounting, TheGoalCounterMovesWhenTheFreedCreatureReachesTheIcon) {
    StartSettled(kThreeCubs);
    GameEvent::SetGameStatus(GameState::Playing);
    engine_->Step();
    ASSERT_EQ(TargetText(), "0/3");
    std::vector<Ball*> cubs = Bubbles(true);
    GoalProgress::BubbleLeavesField(*cubs[0]);
    EXPECT_EQ(LevelData::GetTargetCount(), 1) << "the goal itself counts at once";
    engine_->Step();
    EXPECT_EQ(TargetText(), "0/3") << "the counter waits for the creature";
    // The second creature sets off about 0.3 s after the first. After 0.25 s more the first has
    // flown for over half a second and shows, and the second follows 0.3 s later. Each flight
    // holds back only its own step of the counter.
    RunSeconds(0.3F);
    GoalProgress::BubbleLeavesField(*cubs[1]);
    engine_->Step();
    EXPECT_EQ(TargetText(), "0/3");
    RunSeconds(0.25F);
    EXPECT_EQ(TargetText(), "1/3") << "the first has arrived";
    RunSeconds(0.3F);
    EXPECT_EQ(TargetText(), "2/3");
}

TEST_F(GoalCounting, ACreatureTakenOutOfPlayMidFlightNoLongerHoldsTheCounterBack) {
    StartSettled(kThreeCubs);
    GameEvent::SetGameStatus(GameState::Playing);
    std::vector<Ball*> cubs = Bubbles(true);
    // The objects are kept by reference because they are destroyed or hidden later without going
    // through the bubble list.
    engine::GameObject& first = cubs[0]->gameObject();
    engine::GameObject& second = cubs[1]->gameObject();
    GoalProgress::BubbleLeavesField(*cubs[0]);
    GoalProgress::BubbleLeavesField(*cubs[1]);
    engine_->Step();
    // The text is the goal count minus the flights still on their way: 2 - 2 = 0 here, then 2 - 1
    // = 1 once the first is destroyed.
    ASSERT_EQ(TargetText(), "0/3");
    engine_->Destroy(first);
    engine_->Step();
    EXPECT_EQ(TargetText(), "1/3") << "a destroyed flight counts as arrived";
    // Hiding the second leaves nothing in flight, so 2 - 0 = 2. Showing it again makes it count as
    // on its way, and the text goes back to 1.
    second.SetActive(false);
    engine_->Step();
    EXPECT_EQ(TargetText(), "2/3") << "so does a hidden one";
    second.SetActive(true);
    engine_->Step();
    EXPECT_EQ(TargetText(), "1/3") << "shown again, it still has to arrive";
    // The goal count is now 3 with two flights under way, so the text stays at 3 - 2 = 1 until
    // both have arrived.
    GoalProgress::BubbleLeavesField(*cubs[2]);
    engine_->Step();
    EXPECT_EQ(TargetText(), "1/3") << "a flight that sets off later waits too";
    RunSeconds(0.7F);
    EXPECT_EQ(TargetText(), "3/3");
}

TEST_F(GoalCounting, FallingGoalBubblesCountThroughTheirStarOrFlight) {
    StartSettled(kThreeCubs);
    GameEvent::SetGameStatus(GameState::BlockedGame);
    Bubbles(true).front()->StartFall();
    EXPECT_EQ(LevelData::GetTargetCount(), 1) << "a creature counts as it sets off";
    // The list is asked for again, and the falling creature is no longer in it, so this is a
    // different one. That is why one of the three is left at the end.
    Bubbles(true).front()->destroy(false, {}, nullptr);
    EXPECT_EQ(LevelData::GetTargetCount(), 2) << "destroyed, it flies and counts too";
    RunSeconds(0.7F);
    EXPECT_EQ(Bubbles(true).size(), 1U);
}

TEST_F(GoalCounting, AFallingTopRowBubbleLeavesAStarThatCounts) {
    StartSettled(kFiveGaps, kEarlyLevel);
    GameEvent::SetGameStatus(GameState::BlockedGame);
    Ball* top = nullptr;
    for (Ball* b : FieldBubbles())
        if (b->isTarget) top = b;
    ASSERT_NE(top, nullptr);
    // Falling must count like being destroyed: the bubble leaves a star, and the star takes the 5
    // gaps to 6.
    top->StartFall();
    engine_->Step();
    engine_->Step();
    EXPECT_EQ(LevelData::GetTargetCount(), 6);
}

TEST_F(GoalCounting, APlainBubbleAddsNothing) {
    StartSettled(kThreeCubs);
    GoalProgress::BubbleLeavesField(*Bubbles(false).front());
    EXPECT_EQ(LevelData::GetTargetCount(), 0);
}

TEST_F(GoalCounting, ARoundLevelIsWonWhenOnlyTheCentreIsLeft) {
    StartSettled(kRound);
    // The next lines and the win check go through this record, so the test stops if it is null.
    ASSERT_NE(LevelData::targetManager->target, nullptr) << "the Round goal gets its record with the field";
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 6);
    EXPECT_EQ(TargetText(), "6") << "the counter shows the bubbles left";
    GameEvent::SetGameStatus(GameState::Playing);
    // 150 is above the first star at 100, so the score is not what keeps the level open while one
    // bubble is left.
    mainscript::score = 150;
    std::vector<Ball*> around;
    // The centre wheel is left out of the list, since it has to remain on the field when the level
    // is won.
    for (Ball* b : FieldBubbles())
        if (b->itemKind().itemType != ItemTypes::Rotation) around.push_back(b);
    ASSERT_EQ(around.size(), 6U);
    // The loop stops one short and destroys five of the six. Writing i + 1 on the left also avoids
    // subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < around.size(); ++i) engine_->Destroy(around[i]->gameObject());
    RunSeconds(0.1F);
    EXPECT_EQ(TargetText(), "1");
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    // The last pointer is still valid because the loop spared it. With it gone only the wheel
    // remains, and the state moves on from Playing.
    engine_->Destroy(around.back()->gameObject());
    RunSeconds(0.1F);
    EXPECT_TRUE(LevelData::targetManager->CheckTargetComplete());
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WinProccess);
}

TEST_F(GoalCounting, ALevelWithoutAGoalRecordShowsTheError) {
    StartSettled(kFiveGaps, kEarlyLevel);
    // Capturing starts before the record is removed, so the message is caught whichever frame logs
    // it.
    engine::Log::Current().StartCapture();
    LevelData::targetManager.reset();  // a level that never named its goal
    engine_->Step();
    engine_->Step();
    auto* counter = Hud("Target")->GetComponent<Counter>();
    // The same problem shows in three places: this flag on the counter, the visible box with its
    // text, and the log.
    EXPECT_TRUE(counter->dispMsg);
    engine::GameObject* box = Hud("MissingGoal");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->activeInHierarchy());
    EXPECT_EQ(box->GetComponentInChildren<engine::Text>()->text, "Please add some cubs to the level!");
    EXPECT_TRUE(engine::Log::Current().Contains("Please add some cubs to the level!"));
}

}  // namespace
}  // namespace bobblimo::testing
