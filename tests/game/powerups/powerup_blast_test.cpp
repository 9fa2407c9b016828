// Power-up bubbles going off on the field: the blasts of TRIPLE and FIRE, the water wave, the
// growing leaves, the neighbours of a settled shot and powers that run only once.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/render/SpriteRenderer.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/WaitForDestroyComponent.hpp"
#include "game/playfield/PowerUp.hpp"
#include "game/playfield/PowerupEffects.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/playfield/BeginLeafAnimation.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/powerups/PowerupFixture.hpp"

namespace bobblimo::testing {
namespace {

using Cell = std::pair<int, int>;

// Sets power-up bubbles off on a full field and compares which cells still stand. FieldWith puts
// item codes into chosen cells and starts the level, Execute runs one power and waits for its
// callback, and Gone collects the emptied cells as a set to compare with the grid's own
// neighbourhood. Tests that look into the middle of a blast, wave or growth call
// PowerUp::ExecutePowerup themselves and step frames, since Execute returns after the end has been
// reported. Callbacks are counted as well, because a request that runs nothing must still report.
class PowerupBlast : public PowerupFixture {
protected:
    /// Places `code` at (row, col) of a full field of `rows` rows, then starts it.
    void FieldWith(int rows, const std::vector<std::pair<Cell, int>>& codes, const std::string& extra = "") {
        // Cells in `codes` must lie inside the field: row and column index these vectors directly.
        auto field = Field(rows);
        for (const auto& [cell, code] : codes)
            field[static_cast<std::size_t>(cell.first)][static_cast<std::size_t>(cell.second)] = code;
        StartField(field, extra);
    }
    /// Runs the power of the bubble at (row, col) and waits for its completion.
    void Execute(int row, int col) {
        Ball* b = At(row, col);
        ASSERT_NE(b, nullptr);
        bool done = false;
        PowerUp::ExecutePowerup(*b, [&done] { done = true; });
        ASSERT_TRUE(RunUntilDone(done)) << "the power never reported its end";
        // The power may report while bubbles are still on their way out; this pause lets them
        // leave before the cells are read.
        RunSeconds(0.2F);
    }
    // A cell that was empty from the start is listed too, so comparing the result with a blast
    // area needs a full field.
    [[nodiscard]] std::set<Cell> Gone(int rows) const {
        std::set<Cell> out;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < FieldGeometry::kColumns; ++c)
                if (!Standing(r, c)) out.insert({r, c});
        return out;
    }
};

TEST_F(PowerupBlast, TripleOnAnInnerEvenRowCellTakesItsSevenCells) {
    FieldWith(5, {{{2, 5}, kTriple}});
    Square* centre = Grid().GetSquare(2, 5);
    std::set<Cell> expected;
    // The expected cells come from the grid, which knows how rows are offset. Radius 1 includes
    // the centre: 1 + 6 = 7 cells.
    for (Square* s : Grid().GetSquaresAround(*centre, 1)) expected.insert({s->row, s->col});
    ASSERT_EQ(expected.size(), 7U);
    mainscript::score = 0;

    Execute(2, 5);

    EXPECT_EQ(Gone(5), expected);
    // Seven bubbles of score 10, one per physics step: 2 x 10 + 3 x 10 + ... + 8 x 10.
    EXPECT_EQ(mainscript::score, 350);
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(PowerupBlast, FireReachesTheSecondRing) {
    FieldWith(7, {{{3, 5}, kFire}});
    std::set<Cell> expected;
    for (Square* s : Grid().GetSquaresAround(*Grid().GetSquare(3, 5), 2)) expected.insert({s->row, s->col});
    // Two rings make 1 + 6 + 12 = 19 cells. Centred on row 3 they span rows 1 to 5, so no edge of
    // the seven-row field cuts them.
    ASSERT_EQ(expected.size(), 19U);

    Execute(3, 5);

    EXPECT_EQ(Gone(7), expected);
    EXPECT_TRUE(Standing(3, 2)) << "three cells away is outside the blast";
    EXPECT_TRUE(Standing(0, 5));
}

TEST_F(PowerupBlast, UnbreakableBubblesSurviveBothBlastsAndShowAgain) {
    for (const auto& [power, radius] : {std::pair{kTriple, 1}, std::pair{kFire, 2}}) {
        SCOPED_TRACE(radius);
        // The metal at (3, 6) touches the centre and is reached by both blasts; the one at (1, 5)
        // lies two rows up, in the second ring.
        FieldWith(7, {{{3, 5}, power}, {{3, 6}, kMetal}, {{1, 5}, kMetal}});
        Execute(3, 5);
        EXPECT_TRUE(Standing(3, 6));
        Ball* metal = At(3, 6);
        ASSERT_NE(metal, nullptr);
        EXPECT_TRUE(metal->sprite()->enabled()) << "the blast hid it; surviving shows it again";
        // A survivor must also lose its waiting mark, or it would still look like a bubble about
        // to go.
        EXPECT_EQ(metal->gameObject().GetComponent<WaitForDestroyComponent>(), nullptr);
        EXPECT_TRUE(Standing(1, 5));
        // (3, 7) is a plain bubble two cells out, behind the metal. It goes with radius 2 alone,
        // which also shows that metal does not shield what lies behind it.
        EXPECT_EQ(!Standing(3, 7), radius == 2);
        TearDown();
        SetUp();
    }
}

TEST_F(PowerupBlast, BlastMarksOnlyItsCentreUntilItEnds) {
    FieldWith(5, {{{2, 5}, kTriple}});
    Ball* triple = At(2, 5);
    Ball* neighbour = At(2, 6);
    // An empty callback is accepted; this test looks at the blast midway and does not wait for its
    // end.
    PowerUp::ExecutePowerup(*triple, {});
    EXPECT_NE(triple->gameObject().GetComponent<WaitForDestroyComponent>(), nullptr);
    EXPECT_FALSE(triple->sprite()->enabled());
    engine_->RunFrames(10);  // the centre, then one inner cell a frame
    // Hiding and marking are separate steps: by now the neighbour is hidden, while the centre
    // alone was marked at the start.
    EXPECT_EQ(neighbour->gameObject().GetComponent<WaitForDestroyComponent>(), nullptr);
    EXPECT_FALSE(neighbour->sprite()->enabled()) << "inner ring bubbles are hidden under their flames";
}

TEST_F(PowerupBlast, WaterStartCellRules) {
    // `empty` lists cells left without a bubble and `start` is where the wave should begin. The
    // shot cases walk the search order: the cell above, then up right, then up left. In the fourth
    // case (1, 5), (1, 6) and (1, 7) are empty and the answer is (1, 3), although (1, 4) still
    // holds a bubble.
    struct Case {
        const char* name;
        Cell water;
        bool shot;
        std::vector<Cell> empty;
        Cell start;
    };
    const std::vector<Case> cases{
        {"field bubble: its own cell", {2, 5}, false, {}, {2, 5}},
        {"shot: the cell above", {2, 5}, true, {}, {1, 5}},
        {"shot: above empty, then up right", {2, 5}, true, {{1, 5}}, {1, 6}},
        {"shot: up left two after the right ones", {2, 5}, true, {{1, 5}, {1, 6}, {1, 7}}, {1, 3}},
        {"shot on row 0: its own cell", {0, 5}, true, {}, {0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = Field(4);
        field[static_cast<std::size_t>(c.water.first)][static_cast<std::size_t>(c.water.second)] = kWater;
        for (const Cell& e : c.empty) field[static_cast<std::size_t>(e.first)][static_cast<std::size_t>(e.second)] = 0;
        StartField(field);
        Ball* water = At(c.water.first, c.water.second);
        ASSERT_NE(water, nullptr);
        water->newBall = c.shot;
        // A shot is set up by two things, the newBall flag and being the controller's latest
        // launched bubble; the field case gets neither.
        if (c.shot) Controller().latestLaunchedBall = water;
        const Square* start = PowerUp::WaterStartCell(*water);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(Cell(start->row, start->col), c.start);
        TearDown();
        SetUp();
    }
}

TEST_F(PowerupBlast, AimedAtBubbleStartsTheWaveOfTheLatestShot) {
    FieldWith(4, {{{3, 5}, kWater}});
    Ball* water = At(3, 5);
    Controller().latestLaunchedBall = water;
    // The first entry of BallOnLine stands for the bubble aimed at. It wins over the water
    // bubble's own surroundings, so the wave starts at (1, 2), far from (3, 5).
    Controller().BallOnLine[0] = At(1, 2);
    const Square* start = PowerUp::WaterStartCell(*water);
    EXPECT_EQ(Cell(start->row, start->col), Cell(1, 2));
}

TEST_F(PowerupBlast, WaterShotOnRowZeroWashesRowZero) {
    // Metal survives the blasts tested above, so the piece at (0, 9) shows that the wave destroys
    // by force.
    FieldWith(3, {{{0, 5}, kWater}, {{0, 9}, kMetal}});
    Ball* water = At(0, 5);
    water->newBall = true;
    Controller().latestLaunchedBall = water;
    // Held as Ref and not as plain pointers, because a bubble of row 1 might be destroyed while
    // the wave runs, and a Ref can be tested for that.
    std::vector<engine::Ref<Ball>> below;
    for (int c = 0; c < FieldGeometry::kColumns; ++c) below.emplace_back(At(1, c));
    Execute(0, 5);
    for (int c = 0; c < FieldGeometry::kColumns; ++c) EXPECT_FALSE(Standing(0, c)) << "column " << c << " (Unbreakable too: the wave forces)";
    // Row 1 may be falling by now (nothing hangs from the top any more), but the wave left it.
    for (std::size_t c = 0; c < below.size(); ++c) {
        ASSERT_TRUE(below[c]) << "column " << c;
        // Reads destroyStarted instead of Standing: a falling bubble may no longer stand although
        // the wave never took it.
        EXPECT_FALSE(below[c]->destroyStarted) << "column " << c;
    }
}

TEST_F(PowerupBlast, WaterBubbleInTheWaveRowGoesWithoutItsOwnWave) {
    FieldWith(4, {{{2, 1}, kWater}, {{2, 8}, kWater}});
    Ball* other = At(2, 8);
    const engine::Ref<Ball> otherRef = other;
    Execute(2, 1);
    EXPECT_FALSE(Standing(2, 8));
    // The bubble may already be destroyed, and then its flag can no longer be read.
    if (otherRef) {
        EXPECT_FALSE(otherRef->executed) << "its wave never ran";
    }
    for (int r : {1, 3})
        for (int c = 0; c < FieldGeometry::kColumns; ++c) EXPECT_TRUE(Standing(r, c)) << "row " << r << " column " << c;
}

TEST_F(PowerupBlast, WaveBubblesGoWithoutTheStandardBurst) {
    FieldWith(3, {{{1, 4}, kWater}});
    Ball* b = At(1, 7);
    PowerUp::ExecutePowerup(*At(1, 4), {});
    // Checked with no frame in between, so the wave has to flag the bubbles of its row within the
    // call itself.
    EXPECT_TRUE(b->disableBasicExplosion);
}

TEST_F(PowerupBlast, GrowOnRowThreeGrowsIntoRowsTwoOneAndZeroOnly) {
    FieldWith(6, {{{3, 5}, kGrow}});
    mainscript::score = 0;
    Execute(3, 5);
    // Four bubbles of score 10 at their own scoreCombo of 1: no rising steps here.
    EXPECT_EQ(mainscript::score, 40);
    for (int r : {0, 1, 2}) EXPECT_FALSE(Standing(r, 5)) << "row " << r;
    EXPECT_FALSE(Standing(3, 5)) << "the growing bubble goes itself";
    for (int r : {4, 5}) EXPECT_TRUE(Standing(r, 5)) << "row " << r;
    // Growth climbs a single column, so both neighbouring columns must stay whole from top to
    // bottom.
    for (int r = 0; r < 6; ++r) {
        EXPECT_TRUE(Standing(r, 4)) << "row " << r;
        EXPECT_TRUE(Standing(r, 6)) << "row " << r;
    }
    EXPECT_TRUE(engine_->FindObjectsOfType<BeginLeafAnimation>().empty()) << "every leaf goes at the end";
}

TEST_F(PowerupBlast, GrowthWaitsForEachLeafToFinish) {
    FieldWith(6, {{{3, 5}, kGrow}});
    bool done = false;
    PowerUp::ExecutePowerup(*At(3, 5), [&done] { done = true; });
    // Five frames let the first leaf appear but are too few for its animation to end.
    engine_->RunFrames(5);
    const auto leaves = engine_->FindObjectsOfType<BeginLeafAnimation>();
    ASSERT_EQ(leaves.size(), 1U) << "the next leaf waits for the first one's animation";
    EXPECT_FALSE(done);
    ASSERT_TRUE(RunUntilDone(done));
}

TEST_F(PowerupBlast, APowerRunsOnceAndASecondRequestOnlyReports) {
    FieldWith(5, {{{2, 5}, kTriple}});
    Ball* triple = At(2, 5);
    int calls = 0;
    PowerUp::ExecutePowerup(*triple, [&calls] { ++calls; });
    // The first request holds its callback until the blast is over; this one finds the power
    // already used and calls back immediately. That gives 1 now and 2 after the wait.
    PowerUp::ExecutePowerup(*triple, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1) << "the second request reports at once and runs nothing";
    // Counted right after both requests: a second blast would show up as additional particle
    // systems.
    const std::size_t flames = engine_->FindObjectsOfType<engine::ParticleSystem>().size();
    RunSeconds(1.5F);
    EXPECT_EQ(calls, 2);
    EXPECT_LE(flames, 2U);
}

TEST_F(PowerupBlast, BubblesWithoutACellOrPowerReportAtOnce) {
    FieldWith(3, {});
    Ball* plain = At(1, 1);
    int calls = 0;
    PowerUp::ExecutePowerup(*plain, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    Ball* free = Grid().createBall({0.0F, 0.0F, 0.0F}, ItemColor::RED, false, 1,
                                   &LevelEditorBase::THIS->items.at(static_cast<std::size_t>(kFire)));
    ASSERT_NE(free, nullptr);
    // Without its square this FIRE bubble has a power but no cell to act from, the second way of
    // having nothing to run.
    free->square.reset();
    PowerUp::ExecutePowerup(*free, [&calls] { ++calls; });
    EXPECT_EQ(calls, 2);
    // A request that could not run must not use up the power.
    EXPECT_FALSE(free->executed);
}

TEST_F(PowerupBlast, ASettledBubbleSetsOffBothPowerupNeighboursAndReportsTwice) {
    FieldWith(5, {{{2, 4}, kTriple}, {{2, 6}, kGrow}});
    // Links the bubbles with their neighbours first, since the call below asks what lies beside
    // the shot.
    Controller().connectNearBallsGlobal();
    Ball* shot = At(2, 5);
    Ball* triple = At(2, 4);
    Ball* grow = At(2, 6);
    int calls = 0;
    // One report arrives per power found, so a caller with two power-ups beside its bubble must
    // expect two calls, not one.
    PowerUp::ExecutPowerupsAround(*shot, [&calls] { ++calls; });
    EXPECT_TRUE(triple->executed);
    EXPECT_TRUE(grow->executed);
    ASSERT_TRUE(engine_->RunUntil([&calls] { return calls == 2; }, 600));
    // Half a second more, to show that no third report follows.
    RunSeconds(0.5F);
    EXPECT_EQ(calls, 2);
}

TEST_F(PowerupBlast, ASettledBubbleWithoutPowerupNeighboursReportsOnce) {
    FieldWith(4, {});
    Controller().connectNearBallsGlobal();
    int calls = 0;
    PowerUp::ExecutPowerupsAround(*At(2, 5), [&calls] { ++calls; });
    // With nothing to run the report still comes, and at once; a caller waiting for it would
    // otherwise hang.
    EXPECT_EQ(calls, 1);
}

TEST_F(PowerupBlast, SetPowerTakesTheMatchingExtraKind) {
    FieldWith(3, {});
    Ball* b = At(1, 3);
    // Converts a plain bubble in place: kind, sprite and decoration have to follow the power, not
    // the powerUp field alone.
    PowerUp::SetPower(*b, Powerups::WATER);
    EXPECT_EQ(b->powerUp, Powerups::WATER);
    EXPECT_EQ(b->itemKind().itemType, ItemTypes::Extra);
    EXPECT_EQ(b->itemKind().sprite, "ball_water");
    EXPECT_TRUE(b->IsPrefabExist("water_ripple"));
}

TEST_F(PowerupBlast, ABlastThatReachesAnotherPowerupSetsItOff) {
    FieldWith(7, {{{3, 4}, kTriple}, {{3, 5}, kFire}});
    Ball* fire = At(3, 5);
    const engine::Ref<Ball> fireRef = fire;
    Execute(3, 4);
    // Execute waited for the TRIPLE's report alone; the FIRE it set off needs time of its own. (1,
    // 5) and (5, 5) lie two rows from the fire and outside the TRIPLE's single ring.
    RunSeconds(2.0F);
    EXPECT_FALSE(Standing(1, 5)) << "the fire's second ring went too";
    EXPECT_FALSE(Standing(5, 5));
}

TEST_F(PowerupBlast, APowerupDestroyedTwiceActsOnce) {
    FieldWith(5, {{{2, 5}, kTriple}});
    Ball* triple = At(2, 5);
    int calls = 0;
    triple->destroy(false, {}, [&calls] { ++calls; });
    // Dropped together with its callback, unlike a repeated ExecutePowerup, which still reports;
    // hence one call in total.
    triple->destroy(false, {}, [&calls] { ++calls; });
    RunSeconds(1.5F);
    EXPECT_EQ(calls, 1) << "a bubble already on its way out ignores the second request";
    EXPECT_FALSE(Standing(2, 6));
}

}  // namespace
}  // namespace bobblimo::testing
