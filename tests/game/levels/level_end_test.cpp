// The level-end rule on the real game scene: when a level is won or lost, and what a win leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/Input.hpp"
#include "game/levels/LevelRulesFixture.hpp"
#include "game/progress/menus/MenuManager.hpp"

namespace bobblimo::testing {
namespace {

// A Top level whose row 0 is full: its goal (6 at this level number) starts at 0.
const char* const kTopLevel = "MODE 0\nSIZE 11/2\nLIMIT 0/20\nSTARS 100/200/300\n1 2 3 1 2 3 1 2 3 1 2\n2 3 1 2 3 1 2 3 1 2\n";

// The tests set phase, score, goal and limit by hand, step frames, and then read which phase the
// level-end check chose.
class LevelEnd : public LevelRulesFixture {
protected:
    /// The score of the frame before: the stars count after the level-end check of a frame.
    void Score(int value) {
        mainscript::score = value;
        engine_->Step();
    }
    // Adds only the missing part, so the count lands exactly on the total wherever it stood: at 0
    // of 6 it adds 6.
    void ReachGoal() { LevelData::AddTargetCount(LevelData::GetTotalTargetCount() - LevelData::GetTargetCount()); }
};

TEST_F(LevelEnd, AGoalReachedDuringAShotWinsAtOnce) {
    StartSettled(kTopLevel);
    GameEvent::SetGameStatus(GameState::BlockedGame);
    // 150 points pass the first star at 100. The goal is still unmet in the frame that Score
    // steps, so the win can only come from the step after ReachGoal.
    Score(150);
    ReachGoal();
    engine_->Step();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WinProccess);
    EXPECT_TRUE(CanvasChild("LevelCleared")->activeSelf());
}

TEST_F(LevelEnd, AGoalReachedBelowTheFirstStarKeepsPlayingUntilTheStarComes) {
    StartSettled(kTopLevel);
    GameEvent::SetGameStatus(GameState::Playing);
    ReachGoal();
    // Ten points short of the first star at 100: the goal is full, yet half a second of frames
    // must not end the level.
    mainscript::score = 90;
    RunSeconds(0.5F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    GameEvent::SetGameStatus(GameState::BlockedGame);
    mainscript::score = 100;
    engine_->Step();
    engine_->Step();  // the star is counted after the check of the frame it arrives in
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WinProccess);
}

TEST_F(LevelEnd, NoMovesWithTheGoalBelowTheFirstStarLoses) {
    StartSettled(kTopLevel);
    GameEvent::SetGameStatus(GameState::Playing);
    ReachGoal();
    // The goal is full but no star has been earned, so the empty limit decides and the level is
    // lost, not won.
    LevelData::SetLimitAmount(0.0F);
    engine_->Step();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::OutOfMoves);
}

TEST_F(LevelEnd, NoMovesWithABubbleStillOnItsWayDoesNotEndTheLevel) {
    StartSettled(kTopLevel);
    GameEvent::SetGameStatus(GameState::Playing);
    LevelData::SetLimitAmount(0.0F);
    // Any non-null pointer makes a bubble count as pending, so the controller's own object is
    // enough. Without this line the same setup gives OutOfMoves in one step, as the next test
    // shows.
    Controller().newBall = &Controller().gameObject();
    RunSeconds(0.5F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
}

TEST_F(LevelEnd, RunningOutOfMovesShowsTheBannerThenOffersMoves) {
    StartSettled(kTopLevel);
    GameEvent::SetGameStatus(GameState::Playing);
    LevelData::SetLimitAmount(0.0F);
    engine_->Step();
    ASSERT_EQ(GameEvent::GameStatus(), GameState::OutOfMoves);
    EXPECT_TRUE(CanvasChild("OutOfMoves")->activeSelf());
    EXPECT_EQ(Played("OutOfMoves"), 1);
    // The two waits bracket the banner's time: it is still up after 1.4 seconds and gone by about
    // 1.55, when the phase moves on to PreFailed.
    RunSeconds(1.4F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::OutOfMoves);
    RunSeconds(0.15F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::PreFailed);
    EXPECT_FALSE(CanvasChild("OutOfMoves")->activeSelf());
}

TEST_F(LevelEnd, AWinWithThreeMovesLeftFiresThreeBonusShots) {
    StartSettled(kTopLevel);
    GameEvent::SetGameStatus(GameState::Playing);
    LevelData::SetLimitAmount(3.0F);
    // Written directly and not through Score(), so no frame runs between preparing the win and
    // clearing the sound record. The counts below then cover the whole win.
    mainscript::score = 150;
    ReachGoal();
    Audio().ClearRecord();
    const bool spent = engine_->RunUntil([] { return LevelData::LimitAmount() <= 0.0F; }, 60 * 10);
    ASSERT_TRUE(spent) << "moves left: " << LevelData::LimitAmount();
    // One cannon sound for each of the three moves left, while the win sound plays once for the
    // whole sequence.
    EXPECT_EQ(Played("bubble_cannon"), 3);
    EXPECT_EQ(Played("winSound"), 1);
    ASSERT_TRUE(engine_->RunUntil([] { return GameEvent::GameStatus() == GameState::WinMenu; }, 60 * 20));
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 0.0F);
    EXPECT_EQ(engine_->store().GetInt("Won"), 1);
    EXPECT_FALSE(CanvasChild("LevelCleared")->activeSelf());
}

// What the store already holds before the win that the test plays.
struct Best {
    int storedStars;
    int storedScore;
};

class BestResult : public LevelEnd, public ::testing::WithParamInterface<Best> {};

// The bonus shots score too, so the result is read when the win menu opens.
TEST_P(BestResult, IsStoredOnlyWhenHigher) {
    const Best& c = GetParam();
    const std::string starsKey = "Level." + std::to_string(kLevel) + ".StarsCount";
    const std::string scoreKey = "Score" + std::to_string(kLevel);
    // Stored before the level starts, so the level opens with the older result in place.
    engine_->store().SetInt(starsKey, c.storedStars);
    engine_->store().SetInt(scoreKey, c.storedScore);
    StartSettled(kTopLevel);
    GameEvent::SetGameStatus(GameState::Playing);
    Score(150);
    // The limit and the goal change with no frame between them, so the next check sees a full
    // goal, a star and no moves at once, and must choose the win. With no moves left there is
    // nothing to spend on bonus shots.
    LevelData::SetLimitAmount(0.0F);
    ReachGoal();
    ASSERT_TRUE(engine_->RunUntil([] { return GameEvent::GameStatus() == GameState::WinMenu; }, 60 * 20));
    const int stars = Controller().stars;
    const int score = mainscript::Score();
    // With no star earned, the case that starts from 0 stars would pass even if nothing had been
    // stored.
    ASSERT_GE(stars, 1);
    EXPECT_EQ(engine_->store().GetInt(starsKey), std::max(stars, c.storedStars));
    EXPECT_EQ(engine_->store().GetInt(scoreKey), std::max(score, c.storedScore));
}

INSTANTIATE_TEST_SUITE_P(Values, BestResult,
                         ::testing::Values(Best{0, 0},         // a first win stores both
                                           Best{3, 100000},    // a weaker win keeps both
                                           Best{1, 100000},    // more stars, a lower score
                                           Best{3, 0}));       // fewer stars, a higher score

TEST_F(LevelEnd, FireworksStartAfterTheirDelayAndKeepComing) {
    StartSettled(kTopLevel);
    GameEvent::SetGameStatus(GameState::Playing);
    Score(150);
    ReachGoal();
    engine_->Step();
    ASSERT_EQ(GameEvent::GameStatus(), GameState::WinProccess);
    auto fireworks = [this] {
        int n = 0;
        // Objects already marked for destruction may still be in the list, so they are left out of
        // the count.
        for (const auto& o : engine_->objects())
            if (o->name() == "FireworkBlue" && !o->destroyPending()) ++n;
        return n;
    };
    // None may appear in the first 2 seconds and at least two must exist by about 3.2, which
    // brackets the delay and shows that more than one is fired.
    RunSeconds(2.0F);
    EXPECT_EQ(fireworks(), 0);
    RunSeconds(1.2F);
    EXPECT_GE(fireworks(), 2);
    // Fireworks about to be destroyed are checked as well, since the allowed area holds for each
    // one still listed.
    for (const auto& o : engine_->objects())
        if (o->name() == "FireworkBlue") {
            const engine::Vec3 p = o->transform().position();
            EXPECT_GE(p.x, -2.6F);
            EXPECT_LE(p.x, 6.7F);
            EXPECT_GE(p.y, 2.0F);
            EXPECT_LE(p.y, 5.0F);
        }
}

TEST_F(LevelEnd, ThePerfectBannerHidesItselfAfterTwoSeconds) {
    StartSettled(kTopLevel);
    engine::GameObject& perfect = *Controller().perfect;
    perfect.SetActive(true);
    // Nothing but the elapsed time hides the banner: it is up at 1.9 seconds and gone at 2.1.
    RunSeconds(1.9F);
    EXPECT_TRUE(perfect.activeSelf());
    RunSeconds(0.2F);
    EXPECT_FALSE(perfect.activeSelf());
}

#ifndef NDEBUG
TEST_F(LevelEnd, DevelopmentKeysWinOrEndTheMovesInADebugBuild) {
    StartSettled(kTopLevel);
    GameEvent::SetGameStatus(GameState::Playing);
    engine_->input().QueueKeyDown(engine::Key::M);
    engine_->Step();
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 1.0F);
    // The key and the level-end check take effect in the same frame: one step brings the limit to
    // 0 and the phase to OutOfMoves.
    engine_->input().QueueKeyDown(engine::Key::L);
    engine_->Step();
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 0.0F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::OutOfMoves);
    // Pressed while the phase is already OutOfMoves, so the key must win from there too, with
    // neither goal nor score set.
    engine_->input().QueueKeyDown(engine::Key::W);
    engine_->Step();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WinProccess);
}
#endif

// tutorialOne is the saved flag before the phase change, and shown is whether the panel must then
// be open.
struct TutorialCase {
    int level;
    int tutorialOne;
    bool shown;
};

class FirstTutorial : public LevelEnd, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(FirstTutorial, OpensOnLevelOneOnlyOnce) {
    const TutorialCase& c = GetParam();
    engine_->store().SetInt("TutorialOne", c.tutorialOne);
    StartSettled(kTopLevel, c.level);
    // The scene's own menus: the tutorial panel starts hidden.
    ASSERT_TRUE(MenuManager::Instance);
    engine::GameObject* tutorial = MenuManager::Instance->MenuTutorial.get();
    ASSERT_NE(tutorial, nullptr);
    // Hidden again so that its state afterwards comes from the phase change below and not from the
    // opening of the level.
    tutorial->SetActive(false);
    engine_->store().SetInt("TutorialOne", c.tutorialOne);  // the level's own opening may have shown it
    // The answer comes inside this call: no frame is stepped, yet the phase has already moved on
    // to Playing, whether or not the panel opened.
    GameEvent::SetGameStatus(GameState::Tutorial);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    EXPECT_EQ(tutorial->activeSelf(), c.shown);
}

// Level 1 with the flag at 0 is the one case that opens the panel; a flag of 1 or another level
// number keeps it closed.
INSTANTIATE_TEST_SUITE_P(Values, FirstTutorial,
                         ::testing::Values(TutorialCase{1, 0, true}, TutorialCase{1, 1, false}, TutorialCase{2, 0, false}));

TEST_F(LevelEnd, AWinGivesALifeBack) {
    StartSettled(kTopLevel);
    const int lives = InitScriptName::InitScript::Lifes;
    GameEvent::SetGameStatus(GameState::Playing);
    Score(150);
    ReachGoal();
    engine_->Step();
    ASSERT_EQ(GameEvent::GameStatus(), GameState::WinProccess);
    // A win adds one life up to the cap, so a player who already has the full number keeps it
    // unchanged.
    EXPECT_EQ(InitScriptName::InitScript::Lifes, std::min(lives + 1, InitScriptName::InitScript::CapOfLife));
}

}  // namespace
}  // namespace bobblimo::testing
