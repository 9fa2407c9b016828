// Real shots that match: a group of three pops one bubble per physics step with rising scores, a pair
// pops nothing, the colour boost, unbreakable and breakable bubbles.
#include <gtest/gtest.h>

#include <vector>

#include "game/ItemCodes.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/ShotFixture.hpp"
#include "game/playfield/WaitForDestroyComponent.hpp"

namespace bobblimo::testing {
namespace {

using namespace cells;

using engine::Vec2;

// A red bubble hanging at row 2 under row 1's column 5, which is `above`.
std::vector<std::vector<int>> RedHanging(int above, int hanging = R) {
    // The third row lists six cells, so `hanging` sits at index 5, below `above`. With R in both
    // places a red shot completes a group of three; with B above, the shot and the hanging bubble
    // are only a pair.
    std::vector<int> row1(FieldGeometry::kColumns, B);
    row1[5] = above;
    return {std::vector<int>(FieldGeometry::kColumns, B), row1, {0, 0, 0, 0, 0, hanging}};
}

class ShotMatching : public ShotFixture {
protected:
    // Looks near x = -0.165 at the lowest height in the field at the time of the call. A bubble
    // that lands lower changes the answer, so tests that need the bubble after the shot keep the
    // pointer from before it.
    [[nodiscard]] Ball* Hanging() const { return BubbleNear({-0.165F, LowestBubbleY()}); }
    // Leaves out bubbles already marked destroyed even if their objects still exist, so the count
    // is right as soon as a group has popped.
    [[nodiscard]] int Count(ItemColor colour) const {
        int n = 0;
        for (Ball* b : FieldBubbles())
            if (b->gameObject().layer() == 9 && !b->Destroyed() && b->itemKind().color == colour) ++n;
        return n;
    }
    /// Fires at `at` and records every change of the score until the shot has resolved.
    std::vector<int> ShootAndRecordScores(Vec2 at) {
        // Starting with the current score keeps back() valid and puts the starting value in the
        // result: three pops give four entries, and no pop gives one.
        std::vector<int> seen{mainscript::score};
        Press(at);
        Hold(at);
        Release(at);
        // The score is compared each time the condition is evaluated, so two changes between
        // evaluations would merge into one entry. The shot is resolved when play has resumed and
        // newBall is empty. If 900 frames pass first, the scores seen so far are still returned.
        engine_->RunUntil(
            [&] {
                if (mainscript::score != seen.back()) seen.push_back(mainscript::score);
                return GameEvent::GameStatus() == GameState::Playing && !Controller().newBall;
            },
            900);
        return seen;
    }
};

TEST_F(ShotMatching, AGroupOfThreePopsOnePerStepScoring20And30And40) {
    PlayLevel(LevelText(0, RedHanging(R)));
    Guide();
    Ball* hanging = Hanging();
    ASSERT_NE(hanging, nullptr);
    Paint(Launcher(), ItemColor::RED);
    const std::vector<int> scores = ShootAndRecordScores(hanging->transform().position().xy());
    // The pops add 20, 30 and 40, so the running totals are 0 + 20 = 20, 20 + 30 = 50 and 50 + 40
    // = 90. Recording each total also shows that the bubbles did not all score in one step.
    EXPECT_EQ(scores, (std::vector<int>{0, 20, 50, 90}));
    EXPECT_EQ(Count(ItemColor::RED), 0);
    EXPECT_EQ(Controller().ComboCount(), 1);
    EXPECT_EQ(Controller().countOfPreparedToDestroy, 3);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(ShotMatching, APairPopsNothingAndResetsTheCombo) {
    PlayLevel(LevelText(0, RedHanging(B)));
    Guide();
    // Starts from a combo of 3 so that the 0 at the end proves a reset and not merely a combo that
    // never began.
    Controller().SetComboCount(3);
    Paint(Launcher(), ItemColor::RED);
    const std::vector<int> scores = ShootAndRecordScores(Hanging()->transform().position().xy());
    EXPECT_EQ(scores, (std::vector<int>{0}));
    EXPECT_EQ(Count(ItemColor::RED), 2) << "the shot stays beside its one red neighbour";
    EXPECT_EQ(Controller().ComboCount(), 0);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(ShotMatching, AColourBoostedShotClearsAPair) {
    PlayLevel(LevelText(0, RedHanging(B)));
    Guide();
    Ball& shot = Launcher();
    // No yellow is laid out in this field, so the red bubble can only go because of the boost and
    // not through an ordinary colour match.
    Paint(shot, ItemColor::YELLOW);
    shot.colorBoost = true;
    const std::vector<int> scores = ShootAndRecordScores(Hanging()->transform().position().xy());
    // The boosted shot also pops itself at once when it settles (10), so only the red scores in the group (30).
    EXPECT_EQ(scores.back(), 10 + 30);
    EXPECT_EQ(Count(ItemColor::RED), 0);
    EXPECT_EQ(Count(ItemColor::YELLOW), 0);
    EXPECT_EQ(Controller().ComboCount(), 1);
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(ShotMatching, AnUnbreakableBubbleStaysAndTheCallbackStillRuns) {
    PlayLevel(LevelText(0, RedHanging(B, kMetal)));
    Ball* metal = Hanging();
    ASSERT_EQ(metal->itemKind().color, ItemColor::Unbreakable);
    // The marker is added by hand so that its removal can be observed even though the bubble
    // itself survives.
    metal->gameObject().AddComponent<WaitForDestroyComponent>();
    int called = 0;
    metal->destroy(false, {}, [&called] { ++called; });
    engine_->Step();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(metal->destroyStarted);
    EXPECT_FALSE(metal->Destroyed());
    EXPECT_EQ(metal->gameObject().GetComponent<WaitForDestroyComponent>(), nullptr) << "its marker goes";
    EXPECT_TRUE(metal->sprite()->enabled());
    EXPECT_EQ(mainscript::score, 0);

    // The counter carries on from the first call, so 2 means one more callback. No step follows:
    // the callback has run and the bubble counts as destroyed by the time the forced call returns.
    metal->destroy(true, {}, [&called] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(metal->Destroyed()) << "with force it goes";
}

TEST_F(ShotMatching, ABreakableBubbleTouchedByASimpleShotOpensIntoItsSuccessor) {
    PlayLevel(LevelText(0, RedHanging(B, kShell)));
    Guide();
    Ball* shell = Hanging();
    ASSERT_EQ(shell->itemKind().itemType, ItemTypes::Breakable);
    // Yellow matches neither the blue rows nor the red successor, so the shell opens because it
    // was touched and not because a group popped. The recorded scores are ignored; the helper
    // serves here to fire and wait.
    Paint(Launcher(), ItemColor::YELLOW);
    ShootAndRecordScores(shell->transform().position().xy());
    EXPECT_EQ(shell->itemKind().itemType, ItemTypes::Simple);
    EXPECT_EQ(shell->itemKind().color, ItemColor::RED);
    EXPECT_FALSE(shell->Destroyed());
    EXPECT_TRUE(FieldConsistent(*engine_));
}

// One row of the table below: `code` is laid as the hanging bubble and `name` becomes the test's
// suffix, so it must be unique and valid in a gtest name. `typeAfter` is compared only when
// `stays` is true, so its value in the plain red row has no effect.
struct SurviveCase {
    const char* name;
    int code;
    bool stays;
    ItemTypes typeAfter;
};

class ShotMatchingDestroy : public ShotMatching, public ::testing::WithParamInterface<SurviveCase> {};

// The callback must run exactly once whether the bubble survives or pops, because code waiting on
// it would otherwise stall or continue twice. Everything is checked without a step, so the outcome
// has to be settled when destroy() returns.
TEST_P(ShotMatchingDestroy, DestroyWithoutForceSparesWhatTheKindProtects) {
    const SurviveCase c = GetParam();
    PlayLevel(LevelText(0, RedHanging(B, c.code)));
    Ball* b = Hanging();
    int called = 0;
    b->destroy(false, {}, [&called] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(!b->Destroyed(), c.stays);
    if (c.stays) {
        EXPECT_EQ(b->itemKind().itemType, c.typeAfter);
    }
}

// Each call takes off one stage: code 21 becomes Breakable, and the shell, itself Breakable,
// becomes Simple. The metal is Simple by type and still stays, so its protection comes from its
// Unbreakable colour.
INSTANTIATE_TEST_SUITE_P(Kinds, ShotMatchingDestroy,
                         ::testing::Values(SurviveCase{"kMetal", kMetal, true, ItemTypes::Simple},
                                           SurviveCase{"StoneCracksIntoShell", 21, true, ItemTypes::Breakable},
                                           SurviveCase{"ShellOpensIntoRed", kShell, true, ItemTypes::Simple},
                                           SurviveCase{"PlainRedPops", R, false, ItemTypes::Simple}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShotMatching, TheKthBubbleOfAGroupGetsScoreComboKPlusOne) {
    PlayLevel(LevelText(0, RedHanging(R)));
    std::vector<engine::Ref<Ball>> group;
    for (Ball* b : FieldBubbles())
        if (b->itemKind().color == ItemColor::BLUE && group.size() < 4) group.emplace_back(b);
    std::vector<Ball*> raw;
    for (const auto& b : group) raw.push_back(b.get());
    // The list now has five entries for four bubbles. Taken once each they score 20 + 30 + 40 + 50
    // = 140; counting the repeat as a fifth bubble would add 60 and give 200.
    group.push_back(group.front());  // listed twice, taken once
    bool done = false;
    Controller().destroyBallsArray(group, 0.0F, false, [&done] { done = true; });
    ASSERT_TRUE(engine_->RunUntil([&done] { return done; }, 60));
    EXPECT_EQ(mainscript::score, 20 + 30 + 40 + 50);
}

}  // namespace
}  // namespace bobblimo::testing

namespace bobblimo::testing {
namespace {

class FieldClearing : public ShotFixture {};

TEST_F(FieldClearing, ClearAllSparesOnlyTheRotationCentre) {
    PlayLevel(LevelText(0, {std::vector<int>(FieldGeometry::kColumns, 1), std::vector<int>(FieldGeometry::kColumns, 3)}));
    // Refs are kept instead of raw pointers because a Ref tests false once its bubble is gone, so
    // it can still be asked after the clear.
    std::vector<engine::Ref<Ball>> field;
    for (Ball* b : FieldBubbles()) field.emplace_back(b);
    ASSERT_GE(field.size(), 2U);
    field[0]->gameObject().SetTag("centerball");
    Controller().destroyAllballs();
    // Removal finishes during the step, so the refs are read only afterwards.
    engine_->Step();
    EXPECT_TRUE(field[0]);
    for (std::size_t i = 1; i < field.size(); ++i) EXPECT_FALSE(field[i]) << "bubble " << i;
}

TEST_F(FieldClearing, ChangeNearestColorRemakesTheTouchingBubbles) {
    PlayLevel(LevelText(0, {std::vector<int>(FieldGeometry::kColumns, 1), std::vector<int>(FieldGeometry::kColumns, 3)}));
    Ball* centre = BubbleNear({0.0F, LowestBubbleY()});
    ASSERT_NE(centre, nullptr);
    // The position is copied first because `centre` must not be used once the change has removed
    // its bubble.
    const Vec2 at = centre->transform().position().xy();
    engine::Ref<Ball> old = centre;
    const std::size_t before = FieldBubbles().size();
    centre->changeNearestColor();
    engine_->Step();
    EXPECT_FALSE(old) << "the bubble itself is within 0.5 of itself";
    // An equal count shows that every removed bubble was replaced, and the lookup below shows that
    // the replacement sits in the same place.
    EXPECT_EQ(FieldBubbles().size(), before);
    Ball* remade = BubbleNear(at);
    ASSERT_NE(remade, nullptr);
    EXPECT_LT(Vec2::Distance(remade->transform().position().xy(), at), 1e-4F);
}

TEST_F(FieldClearing, APotSplashOfAFlyingBubbleEndsTheShot) {
    PlayLevel(LevelText(0, {std::vector<int>(FieldGeometry::kColumns, 1)}));
    Ball& shot = *Controller().lauchingBall;
    shot.StartBall({0.0F, 5.0F, 0.0F}, nullptr, false, true);
    ASSERT_TRUE(Controller().newBall2);
    // The flight state ends as soon as SplashDestroy() returns, but the object goes only with the
    // next step, so this ref is what shows the removal.
    engine::Ref<engine::GameObject> obj = &shot.gameObject();
    shot.SplashDestroy();
    EXPECT_FALSE(Controller().newBall2);
    engine_->Step();
    EXPECT_FALSE(obj);
}

TEST_F(FieldClearing, AFlightAboveTheScreenStopsWhileTheFieldHasBubbles) {
    PlayLevel(LevelText(0, {std::vector<int>(FieldGeometry::kColumns, 1)}));
    Ball& shot = *Controller().lauchingBall;
    shot.StartBall({0.0F, 5.0F, 0.0F}, nullptr, false, true);
    // Places the flying bubble above the screen directly and keeps its z, so one step is enough to
    // trigger the stop.
    shot.transform().SetPosition({0.0F, 10.5F, shot.transform().position().z});
    engine_->Step();
    EXPECT_FALSE(shot.setTarget);
    // Either state passes, since the search may already have found a cell within that same step.
    EXPECT_TRUE(shot.findMesh || shot.square) << "it looks for a cell";
}

}  // namespace
}  // namespace bobblimo::testing
