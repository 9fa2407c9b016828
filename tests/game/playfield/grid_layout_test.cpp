// The grid builder on the real game scene: where a level's bubbles land, the cell lookups and
// neighbourhoods, and the start-up field move.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/playfield/FieldConsistency.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/scenes/GameSceneFixture.hpp"

namespace bobblimo::testing {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// Fourteen rows; row r, column c holds colour 1 + (r + c) % 6 except a gap at (1, 4).
std::string FourteenRowLevel(int mode = 0) {
    // SIZE must agree with the two loops below: eleven codes in a row, fourteen rows. Only the
    // mode changes between tests.
    std::string text = "MODE " + std::to_string(mode) + "\nSIZE 11/14\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 100/200/300\n";
    for (int r = 0; r < 14; ++r) {
        for (int c = 0; c < FieldGeometry::kColumns; ++c) {
            // Zero leaves a cell empty. Cell (2, 3) gets 1 + 5 % 6 = 6 and (2, 4) gets 1 + 6 % 6 =
            // 1, so bubbles side by side in a row differ in colour.
            const int code = (r == 1 && c == 4) ? 0 : 1 + (r + c) % 6;
            text += std::to_string(code) + (c + 1 < FieldGeometry::kColumns ? " " : "\n");
        }
    }
    return text;
}

// Keeps the order of the cells, so a comparison with an expected list checks the order as well as
// the contents.
Cells Positions(const std::vector<Square*>& cells) {
    Cells out;
    for (const Square* s : cells) out.emplace_back(s->row, s->col);
    return out;
}

class GridLayout : public GameSceneFixture {};

TEST_F(GridLayout, CodesLandInTheirCellsAtTheGridPositions) {
    StartLevel(FourteenRowLevel());
    ASSERT_TRUE(creatorBall::Instance);
    // The builder makes 71 rows of cells whatever the level's own height; maxRows and maxCols hold
    // the level's size.
    EXPECT_EQ(Grid().squares.size(), 71U * 11U);
    EXPECT_EQ(Grid().maxRows, 14);
    EXPECT_EQ(Grid().maxCols, 11);

    for (int r = 0; r < 14; ++r) {
        for (int c = 0; c < FieldGeometry::kColumns; ++c) {
            const Square* cell = Grid().GetSquare(r, c);
            ASSERT_NE(cell, nullptr);
            const Ball* b = cell->Busy();
            if (r == 1 && c == 4) {
                EXPECT_EQ(b, nullptr) << "the gap stays empty";
                continue;
            }
            // Ends the test here on an empty cell, before the lines below read through the
            // pointer.
            ASSERT_NE(b, nullptr) << "row " << r << " col " << c;
            EXPECT_EQ(static_cast<int>(b->itemKind().color), 1 + (r + c) % 6) << "row " << r << " col " << c;
            const engine::Vec3 p = b->transform().position();
            // Worked example: cell (3, 2) lies at kFirstCellX + 0.33 + 1.34 across and kFirstCellY
            // - 1.74 down.
            const float odd = (r % 2 == 1) ? 0.33F : 0.0F;
            EXPECT_NEAR(p.x, FieldGeometry::kFirstCellX + odd + 0.67F * static_cast<float>(c), 1e-4F);
            EXPECT_NEAR(p.y, FieldGeometry::kFirstCellY - 0.58F * static_cast<float>(r), 1e-4F);
            EXPECT_EQ(b->gameObject().layer(), 9);
            EXPECT_EQ(b->isTarget, r == 0) << "row 0 of a Top level holds the goal bubbles";
        }
    }
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(GridLayout, OddRowsShiftRightByAThirdOfACell) {
    StartLevel(FourteenRowLevel());
    // Both cells are in column 0 of neighbouring rows, so the difference across is the stagger
    // alone. At 0.33 it is about half the 0.67 column step.
    const engine::Vec3 a = Grid().GetSquare(2, 0)->transform().position();
    const engine::Vec3 b = Grid().GetSquare(3, 0)->transform().position();
    EXPECT_NEAR(b.x - a.x, 0.33F, 1e-4F);
    EXPECT_NEAR(b.y - a.y, -0.58F, 1e-4F);
    // Odd rows keep a column 10 too: all rows hold eleven cells, and the shifted ones stick out
    // further to the right.
    EXPECT_EQ(Grid().GetSquare(2, 10)->col, 10);
    EXPECT_EQ(Grid().GetSquare(3, 10)->col, 10);
    EXPECT_FLOAT_EQ(Grid().GetSquare(3, 10)->offset, 0.33F);
    EXPECT_FLOAT_EQ(Grid().GetSquare(2, 10)->offset, 0.0F);
}

TEST_F(GridLayout, CellsAreNamedTaggedAndLayered) {
    StartLevel(FourteenRowLevel());
    const Square* first = Grid().GetSquare(0, 0);
    const Square* second = Grid().GetSquare(0, 1);
    EXPECT_EQ(first->gameObject().tag(), "Mesh");
    EXPECT_EQ(first->gameObject().layer(), 10);
    // Named after the count of cells so far, itself included.
    EXPECT_EQ(first->thisName, "Mesh1");
    EXPECT_EQ(second->thisName, "Mesh2");
    const auto& bubbles = engine_->FindGameObjectsWithTag("Ball");
    ASSERT_FALSE(bubbles.empty());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // name begins with "ball".
    EXPECT_EQ(bubbles.front()->name().rfind("ball", 0), 0U);
}

// The expected cells include the centre cell itself and run row by row, left to right; the
// comparison fails on another order.
struct NeighbourCase {
    const char* what;
    int row;
    int col;
    Cells expected;
};

class Neighbourhood : public GameSceneFixture, public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(Neighbourhood, FollowsTheStaggeredRows) {
    StartLevel(FourteenRowLevel());
    // Cells lie row after row, so (20, 3) is at 11 * 20 + 3 = 223. GetSquare would have answered
    // with row 13 here.
    const NeighbourCase& c = GetParam();
    // The cell itself, not the clamped lookup: some lie below the level's rows.
    const Square* sq = Grid().squares.at(static_cast<std::size_t>(FieldGeometry::kColumns * c.row + c.col)).get();
    EXPECT_EQ(Positions(Grid().GetSquaresAround(*sq, 1)), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, Neighbourhood,
    ::testing::Values(
        NeighbourCase{"inner even row", 4, 5, {{3, 4}, {3, 5}, {4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 5}}},
        NeighbourCase{"inner odd row", 5, 5, {{4, 5}, {4, 6}, {5, 4}, {5, 5}, {5, 6}, {6, 5}, {6, 6}}},
        NeighbourCase{"top-left corner", 0, 0, {{0, 0}, {0, 1}, {1, 0}}},
        NeighbourCase{"top-right corner", 0, 10, {{0, 9}, {0, 10}, {1, 9}, {1, 10}}},
        NeighbourCase{"right edge of an odd row", 3, 10, {{2, 10}, {3, 9}, {3, 10}, {4, 10}}},
        NeighbourCase{"left edge of an even row", 6, 0, {{5, 0}, {6, 0}, {6, 1}, {7, 0}}},
        // Shots settle below the level's rows, and power-ups there must reach all around them.
        NeighbourCase{"last row of the level", 13, 5, {{12, 5}, {12, 6}, {13, 4}, {13, 5}, {13, 6}, {14, 5}, {14, 6}}},
        NeighbourCase{"below the declared rows", 20, 3, {{19, 2}, {19, 3}, {20, 2}, {20, 3}, {20, 4}, {21, 2}, {21, 3}}}),
    [](const ::testing::TestParamInfo<NeighbourCase>& p) {
        std::string name = p.param.what;
        // Test names may not hold spaces or hyphens: "top-left corner" becomes "top_left_corner".
        for (char& ch : name)
            if (ch == ' ' || ch == '-') ch = '_';
        return name;
    });

TEST_F(GridLayout, WiderNeighbourhoodsAddRingsWithoutRepeats) {
    StartLevel(FourteenRowLevel());
    // Two full rings give 1 + 6 + 12 = 19 cells. Cell (6, 5) is far enough from the edges that
    // neither ring is cut short.
    const auto around = Grid().GetSquaresAround(*Grid().GetSquare(6, 5), 2);
    EXPECT_EQ(around.size(), 19U);
    Cells seen = Positions(around);
    // adjacent_find sees only equal neighbours, so the cells must be sorted before it can find a
    // repeat.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST_F(GridLayout, GetSquareClampsToTheLevel) {
    StartLevel(FourteenRowLevel());
    // Row -5 becomes 0 and column 20 becomes 10.
    const Square* s = Grid().GetSquare(-5, 20);
    EXPECT_EQ(std::make_pair(s->row, s->col), std::make_pair(0, 10));
    // Row 99 stops at 13, the last row of the level, and not at the last row of cells that were
    // built.
    const Square* low = Grid().GetSquare(99, -3);
    EXPECT_EQ(std::make_pair(low->row, low->col), std::make_pair(13, 0));
}

TEST_F(GridLayout, GetSquaresStepsTowardsTheSection) {
    StartLevel(FourteenRowLevel());
    // Points are given as column, then row. The walk starts at the second point, (5, 2), and goes
    // back to the first, (3, 4): rows 2 to 4, and columns 5 down to 3 in each.
    const auto cells = Grid().GetSquares({3.0F, 4.0F}, {5.0F, 2.0F}, true);
    const Cells expected{{2, 5}, {2, 4}, {2, 3}, {3, 5}, {3, 4}, {3, 3}, {4, 5}, {4, 4}, {4, 3}};
    EXPECT_EQ(Positions(cells), expected);
}

TEST_F(GridLayout, GetSquaresTakesTheLeftNeighbourOfAnEmptyCell) {
    StartLevel(FourteenRowLevel());
    // (1, 4) is the level's gap; its left neighbour (1, 3) holds a bubble.
    const auto without = Grid().GetSquares({4.0F, 1.0F}, {4.0F, 1.0F}, false);
    // A section of one point gives one cell; the size is checked first because the next line reads
    // element 0.
    ASSERT_EQ(without.size(), 1U);
    EXPECT_EQ(without[0]->col, 3);
    // With true the cell is taken as it is, even when empty, so the gap itself comes back.
    const auto with = Grid().GetSquares({4.0F, 1.0F}, {4.0F, 1.0F}, true);
    EXPECT_EQ(with[0]->col, 4);
}

TEST_F(GridLayout, OnlyTheTopRowCollidersStayOn) {
    StartLevel(FourteenRowLevel());
    EXPECT_TRUE(Grid().GetSquare(0, 3)->boxCollider->enabled());
    EXPECT_FALSE(Grid().GetSquare(1, 3)->boxCollider->enabled());
    // Row 5 is odd, so its upper neighbours are (4, 5) and (4, 6). That is why (4, 6) switches on
    // while (4, 4) stays off.
    Grid().EnableGridCollidersAroundSquare(*Grid().GetSquare(5, 5));
    EXPECT_TRUE(Grid().GetSquare(4, 6)->boxCollider->enabled());
    EXPECT_FALSE(Grid().GetSquare(4, 4)->boxCollider->enabled());
    Grid().OffGridColliders();
    EXPECT_FALSE(Grid().GetSquare(4, 6)->boxCollider->enabled());
}

TEST_F(GridLayout, StartUpMoveLeavesTheLowestBubbleAtPointTwo) {
    // Declared before the listener, which writes to it by reference, so it is destroyed after it.
    // Listening must begin before StartLevel, or the first phase would be missed.
    std::vector<GameState> phases;
    engine::Subscription<GameState> listen(GameEvent::OnStatus, [&phases](GameState s) { phases.push_back(s); });
    StartLevel(FourteenRowLevel());
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitForPopup);
    // Half a second falls within the move; the two seconds further down let it finish.
    RunSeconds(0.5F);
    EXPECT_TRUE(Grid().levelMoving);
    EXPECT_TRUE(Controller().block) << "input waits while the field moves";
    RunSeconds(2.0F);
    EXPECT_NEAR(LowestBubbleY(), 0.2F, 1e-3F);
    EXPECT_FALSE(Grid().levelMoving);
    // The field in place opens the banner; the move's blocker then hands over to play.
    const std::vector<GameState> expected{GameState::WaitForPopup, GameState::PrePlayBanner, GameState::Playing};
    // Compares the whole sequence, so a repeated or additional phase fails too.
    EXPECT_EQ(phases, expected);
    EXPECT_FALSE(Controller().block);
    EXPECT_EQ(Grid().lastRow, 71) << "a bubble below -0.3 adds one row of cells";
    // One more row of eleven: 781 cells become 792.
    EXPECT_EQ(Grid().squares.size(), 72U * 11U);
    // The added row lines up under the moved field.
    const engine::Vec3 above = Grid().squares[FieldGeometry::kRows * FieldGeometry::kColumns]->transform().position();
    // Row kRows was the last one built at the start, and row kRows + 1 is the new one. They must
    // be one row step apart although the field moved in between.
    const engine::Vec3 added = Grid().squares[(FieldGeometry::kRows + 1) * FieldGeometry::kColumns]->transform().position();
    EXPECT_NEAR(added.y - above.y, -0.58F, 1e-3F);
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(GridLayout, RoundLevelsSitSixRowsLowerAndDoNotMove) {
    StartLevel(FourteenRowLevel(1));
    // A round level has no start-up move to wait for, so it reaches the banner at once, without
    // WaitForPopup.
    EXPECT_EQ(GameEvent::GameStatus(), GameState::PrePlayBanner);
    const engine::GameObject* meshes = engine_->Find("-Meshes");
    ASSERT_NE(meshes, nullptr);
    EXPECT_NEAR(meshes->transform().position().y, 3.0F, 1e-4F);
    // The level's row 2 lands in grid row 8, while its colour still follows the level's own row: 1
    // + (2 + 3) % 6 = 6.
    const Square* cell = Grid().GetSquare(6 + 2, 3);
    ASSERT_NE(cell->Busy(), nullptr);
    EXPECT_EQ(static_cast<int>(cell->Busy()->itemKind().color), 1 + (2 + 3) % 6);
    // Grid rows above the sixth hold nothing, since the level's row 0 starts at grid row 6.
    EXPECT_EQ(Grid().GetSquare(2, 3)->Busy(), nullptr);
    EXPECT_NEAR(cell->Busy()->transform().position().y, cell->transform().position().y, 1e-4F);
    EXPECT_TRUE(Grid().GetSquare(5, 5)->boxCollider->enabled()) << "a rounded field keeps every collider on";

    // Gives a move time to show, so that the unchanged height below means something.
    RunSeconds(2.0F);
    EXPECT_NEAR(meshes->transform().position().y, 3.0F, 1e-4F) << "no field move";
    EXPECT_EQ(engine_->Find("TopBorder")->transform().parent(), nullptr);
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(GridLayout, MoveWithNoLowBubbleAndALowTopBorderEndsAtOnce) {
    StartLevel(FourteenRowLevel());
    // The start-up move must be over first, so the height read next is a settled one and only the
    // later call could change it.
    RunSeconds(2.5F);
    const float before = engine_->Find("-Meshes")->transform().position().y;
    // Raise the bubbles above -0.3 and bring the top border below 5.
    engine_->Find("-Meshes")->transform().SetPosition({0.0F, before + 1.0F, 0.0F});
    // Both conditions are needed: the lowest bubble, left at 0.2, now stands near 1.2, and the
    // border is at 4.9.
    Controller().TopBorder->transform().SetPosition({0.0F, 4.9F, 0.0F});
    Grid().MoveLevelDown();
    RunSeconds(0.5F);
    EXPECT_FALSE(Grid().levelMoving);
    EXPECT_NEAR(engine_->Find("-Meshes")->transform().position().y, before + 1.0F, 1e-4F);
}

TEST_F(GridLayout, ABrokenLevelGoesBackToTheMapWithTheLoadersMessage) {
    bool mapBuilt = false;
    // Registered before the level starts, because the failed load looks for this scene; the flag
    // shows that it was really built.
    engine_->scenes().Register("map", [&mapBuilt](engine::Scene&) { mapBuilt = true; });
    // The row with code 99 is the third line of the text, the line the logged message must name.
    StartLevel("MODE 0\nSIZE 11/2\n1 2 3 99 1 2 3 1 2 3 1\n");
    engine_->Step();
    EXPECT_TRUE(mapBuilt);
    EXPECT_EQ(engine_->scenes().activeSceneName(), "map");
    EXPECT_TRUE(engine_->log().Contains("Level 901, line 3"));
    // The game scene's own objects must be gone once the map has taken over.
    EXPECT_EQ(engine_->Find("Creator"), nullptr);
}

TEST_F(GridLayout, ABrokenLevelWithoutAMapEndsTheScene) {
    // Here a letter stands among the codes, and no map scene is registered to go back to.
    StartLevel("MODE 0\nSIZE 11/2\n1 2 x 1\n");
    engine_->Step();
    EXPECT_TRUE(engine_->log().Contains("Level 901, line 3"));
    EXPECT_TRUE(engine_->log().Contains("the game scene ends"));
    // The builder, the launcher slot and the bubbles must all be gone, so no half-built field is
    // left behind.
    EXPECT_EQ(engine_->Find("Creator"), nullptr);
    EXPECT_EQ(engine_->Find("boxCatapult"), nullptr);
    EXPECT_TRUE(FieldBubbles().empty());
}

}  // namespace
}  // namespace bobblimo::testing
