// The combo setter on the real game scene: which combo clip sounds, the fire effect and the
// doubled score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/input/Input.hpp"
#include "game/scenes/GameSceneFixture.hpp"

namespace bobblimo::testing {
namespace {

// Drives the play controller through its public calls and fields on a one-row level, then reads
// back the clips, score, stars, phase and blocker state. Combo and star rules run as value tables,
// one test for each row of the table. Where a rule is evaluated in the frame update, as with stars
// and the move limit, a test sets the input first and then steps the engine, since the result does
// not appear before that step. Score and doubleScore are reached through mainscript, not through
// the controller.
const char* const kOneRow = "MODE 0\nSIZE 11/1\nLIMIT 0/20\n1 2 3 1 2 3 1 2 3 1 2\n";

// One row of the table: the combo value to set and the state expected right after the call.
struct ComboCase {
    int combo;
    std::vector<std::string> clips;  // combo clips started, in order
    bool fire;
    // Expected multiplier: 1 normally, 2 while the fire burns.
    int doubleScore;
};

class Combo : public GameSceneFixture, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(Combo, PlaysItsClipAndSetsTheFireEffect) {
    StartLevel(kOneRow);
    // A reference cast throws if the mixer runs on another backend, so the test stops here instead
    // of reading a record that does not exist.
    auto& backend = dynamic_cast<engine::SilentAudioBackend&>(engine_->Service<engine::AudioMixer>().backend());
    const ComboCase& c = GetParam();
    // The combo only grows by one or drops to 0: start 0 from a lit fire, the others from 0.
    Controller().SetComboCount(c.combo == 0 ? 12 : 0);
    // Forgets the clips of the level start and of the preparing call, leaving only those of the
    // call under test.
    backend.ClearRecord();

    Controller().SetComboCount(c.combo);

    std::vector<std::string> started;
    for (const auto& p : backend.played()) started.push_back(p.clip);
    // Compares order as well as content: for 12, combo4 must start before combo3.
    EXPECT_EQ(started, c.clips);
    EXPECT_EQ(Controller().ComboCount(), c.combo);
    EXPECT_EQ(Controller().FireEffect->activeSelf(), c.fire);
    EXPECT_EQ(mainscript::doubleScore, c.doubleScore);
}

// The clip follows the combo up to a ceiling: 1 gives combo0, while 5 and 9 both give combo4. At
// 12 the fire adds combo3 and doubles the score; the row for 0 starts from that state and shows
// that both effects are undone without a sound.
INSTANTIATE_TEST_SUITE_P(Values, Combo,
                         ::testing::Values(ComboCase{0, {}, false, 1}, ComboCase{1, {"combo0"}, false, 1},
                                           ComboCase{5, {"combo4"}, false, 1}, ComboCase{9, {"combo4"}, false, 1},
                                           ComboCase{12, {"combo4", "combo3"}, true, 2}),
                         [](const ::testing::TestParamInfo<ComboCase>& p) { return "combo" + std::to_string(p.param.combo); });

class PlayController : public GameSceneFixture {};

TEST_F(PlayController, PopupScoreAddsAndFloatsUnderTheScoreCanvas) {
    StartLevel(kOneRow);
    EXPECT_EQ(mainscript::Score(), 0);
    // Adds the points at once and puts a number under CanvasScore at the given position; the
    // number removes itself later, while the score stays.
    Controller().PopupScore(40, {1.0F, 2.0F, 0.0F});
    EXPECT_EQ(mainscript::Score(), 40);
    engine::GameObject* canvas = engine_->Find("CanvasScore");
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->transform().childCount(), 1);
    EXPECT_NEAR(canvas->transform().GetChild(0)->position().x, 1.0F, 1e-4F);
    RunSeconds(1.1F);
    EXPECT_EQ(canvas->transform().childCount(), 0) << "the number goes after a second";
}

TEST_F(PlayController, LevelStartReadsTheStoreAndMarksTheLevelNotWon) {
    // Starts from 1 so that the 0 read later must have been written by the level start. The
    // default of -1 in that read tells a missing key from a stored 0.
    engine_->store().SetInt("Won", 1);
    StartLevel(kOneRow);
    EXPECT_EQ(Controller().currentLevel, kLevel);
    EXPECT_EQ(engine_->store().GetInt("Won", -1), 0);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitForPopup);
    EXPECT_TRUE(Controller().creatorBall);
    EXPECT_FLOAT_EQ(Controller().lowerLineAngle, -2.5F);
    EXPECT_EQ(Controller().collidingPoints.size(), 3U);
}

TEST_F(PlayController, StarsGrowWithTheScoreAndNeverShrink) {
    StartLevel("MODE 0\nSIZE 11/1\nSTARS 100/200/300\n1 2 3 1 2 3 1 2 3 1 2\n");
    // 210 passes the thresholds 100 and 200 but not 300. Writing the score directly leaves the
    // stars as they were until the next step.
    mainscript::score = 210;
    engine_->Step();
    EXPECT_EQ(Controller().stars, 2);
    EXPECT_TRUE(Controller().starsObject[0]->activeSelf());
    EXPECT_TRUE(Controller().starsObject[1]->activeSelf());
    EXPECT_FALSE(Controller().starsObject[2]->activeSelf());
    // A fall below every threshold must leave the two earned stars in place.
    mainscript::score = 0;
    engine_->Step();
    EXPECT_EQ(Controller().stars, 2);
}

// Each threshold earns its star when the score is exactly on it, and not one point before.
struct StarCase {
    int score;
    int stars;
};

class StarThresholds : public GameSceneFixture, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarThresholds, AScoreOnAThresholdEarnsThatStar) {
    StartLevel("MODE 0\nSIZE 11/1\nSTARS 100/200/300\n1 2 3 1 2 3 1 2 3 1 2\n");
    const StarCase c = GetParam();
    mainscript::score = c.score;
    engine_->Step();
    EXPECT_EQ(Controller().stars, c.stars);
    // Stars light from the left without gaps: a score of 199 gives one star, so index 0 is on and
    // 1 and 2 are off.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Controller().starsObject[static_cast<std::size_t>(i)]->activeSelf(), i < c.stars) << "star " << i + 1;
}

// Pairs each threshold with the score one below it, which catches a comparison that is off by one.
INSTANTIATE_TEST_SUITE_P(Scores, StarThresholds,
                         ::testing::Values(StarCase{99, 0}, StarCase{100, 1}, StarCase{199, 1}, StarCase{200, 2},
                                           StarCase{299, 2}, StarCase{300, 3}),
                         [](const ::testing::TestParamInfo<StarCase>& p) { return "score" + std::to_string(p.param.score); });

TEST_F(PlayController, OutOfMovesWaitsForTheLastShot) {
    StartLevel(kOneRow);
    RunSeconds(2.0F);
    GameEvent::SetGameStatus(GameState::Playing);
    engine_->Step();
    LevelData::SetLimitAmount(0.0F);
    // Any live object will do here: a set newBall is what holds back the end of the level, so the
    // controller's own object stands for a shot in flight.
    Controller().newBall = &Controller().gameObject();
    engine_->Step();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing) << "a shot is still on its way";
    Controller().newBall.reset();
    engine_->Step();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::OutOfMoves);
}

TEST_F(PlayController, BackKeyPausesALevelInPlay) {
    bool mapBuilt = false;
    // With a map scene registered, an unwanted change of scene would succeed and set the flag, so
    // the check below can notice it.
    engine_->scenes().Register("map", [&mapBuilt](engine::Scene&) { mapBuilt = true; });
    StartLevel(kOneRow);
    GameEvent::SetGameStatus(GameState::Playing);
    engine_->input().QueueKeyDown(engine::Key::Escape);
    engine_->Step();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Pause) << "leaving costs a life: the pause panel's Quit does it";
    EXPECT_FALSE(mapBuilt);
    EXPECT_FALSE(engine_->quitRequested());
}

TEST_F(PlayController, TheBlockerHoldsUntilTheFieldHasSettled) {
    StartLevel(kOneRow);
    RunSeconds(2.0F);
    GameEvent::SetGameStatus(GameState::BlockedGame);
    Ball* b = FieldBubbles().front();
    // The blocker waits for the bubbles in this list, so one must be there before BlockGame is
    // called.
    Controller().destroyingBalls.emplace_back(b);
    Controller().BlockGame(ItemColor::RED);
    EXPECT_TRUE(Controller().block);
    EXPECT_TRUE(Controller().blockCheckStarted);
    RunSeconds(0.2F);
    EXPECT_TRUE(Controller().block) << "still blocked while the phase is BlockedGame";
    // Both conditions are met before time runs on: the awaited bubble counts as destroyed and the
    // phase has left BlockedGame. The blocker can then end, which also empties the list.
    b->SetDestroyed(true);
    GameEvent::SetGameStatus(GameState::Playing);
    RunSeconds(0.1F);
    EXPECT_FALSE(Controller().block);
    EXPECT_FALSE(Controller().blockCheckStarted);
    EXPECT_TRUE(Controller().destroyingBalls.empty());
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
}

}  // namespace
}  // namespace bobblimo::testing
