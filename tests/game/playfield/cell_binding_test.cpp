// Cells and bubbles on the real game scene: the Busy setter's side effects, the contact rule,
// the cell re-scan, and the whole-field drops of the play controller.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/playfield/FieldConsistency.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/scenes/GameSceneFixture.hpp"

namespace bobblimo::testing {
namespace {

// Checks that cells and bubbles stay linked through direct assignment, physical contact, a timed
// re-scan and the shifting of the whole field. A cell points to its bubble through busy, and a
// field bubble points back through square. The setter keeps both ends and has side effects, while
// contact fills only the cell's end. Tests that depend on running play first let 2.5 seconds pass.
// The level repeats a pair of rows six times, filling rows 0 to 11 and leaving row 12 empty.
const char* const kTwoRows =
    "MODE 0\nSIZE 11/12\nLIMIT 0/20\n"
    "1 2 3 1 2 3 1 2 3 1 2\n"
    "3 1 2 3 1 2 3 1 2 3 1\n"
    "1 2 3 1 2 3 1 2 3 1 2\n"
    "3 1 2 3 1 2 3 1 2 3 1\n"
    "1 2 3 1 2 3 1 2 3 1 2\n"
    "3 1 2 3 1 2 3 1 2 3 1\n"
    "1 2 3 1 2 3 1 2 3 1 2\n"
    "3 1 2 3 1 2 3 1 2 3 1\n"
    "1 2 3 1 2 3 1 2 3 1 2\n"
    "3 1 2 3 1 2 3 1 2 3 1\n"
    "1 2 3 1 2 3 1 2 3 1 2\n"
    "3 1 2 3 1 2 3 1 2 3 1\n";

class CellBinding : public GameSceneFixture {};

TEST_F(CellBinding, BusyBindsAFieldBubbleAndTheLauncherHandsItToTheController) {
    StartLevel(kTwoRows);
    Square& cell = *Grid().GetSquare(5, 5);
    Ball* b = cell.Busy();
    ASSERT_NE(b, nullptr);
    cell.SetBusy(nullptr);
    EXPECT_EQ(cell.Busy(), nullptr);
    EXPECT_EQ(b->square.get(), &cell) << "emptying a cell leaves the bubble's own link";
    cell.SetBusy(b);
    EXPECT_EQ(b->square.get(), &cell);

    Square& launcher = SlotCell("boxCatapult");
    // The launcher's cell goes through the same setter but with another outcome: the bubble
    // becomes the controller's lauchingBall and gets no square.
    Ball* slotBubble = Controller().createFirstBall(launcher.transform().position());
    ASSERT_NE(slotBubble, nullptr);
    slotBubble->NotSorting = true;
    launcher.SetBusy(slotBubble);
    EXPECT_EQ(Controller().lauchingBall.get(), slotBubble);
    EXPECT_EQ(slotBubble->square.get(), nullptr) << "a launcher bubble is not bound to a cell";
}

TEST_F(CellBinding, ACentreBubbleDrawsAboveTheField) {
    StartLevel(kTwoRows);
    Square& cell = *Grid().GetSquare(3, 3);
    Ball* centre = Grid().createBall(cell.transform().position(), ItemColor::None, false, 3,
                                     &LevelEditorBase::THIS->items.at(14));
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->gameObject().tag(), "centerball");
    cell.SetBusy(centre);
    // An exact value rather than an offset, set when the bubble enters the cell.
    EXPECT_EQ(centre->sprite()->sortingOrder, 100);
}

TEST_F(CellBinding, AnEmptyCellTakesATouchingBallWithoutSideEffects) {
    StartLevel(kTwoRows);
    // Cells are stored row by row, so row 12, column 5 is index 12 * 11 + 5 = 137.
    Square& cell = *Grid().squares[12 * FieldGeometry::kColumns + 5];  // the row below the level: empty
    ASSERT_EQ(cell.Busy(), nullptr);
    cell.boxCollider->SetEnabled(true);
    Ball* flying = Controller().createFirstBall(cell.transform().position());
    ASSERT_NE(flying, nullptr);
    // Only the field's layer touches cells (a shot or a falling bubble never may); the bubble keeps
    // the launcher bubble's body, so it is a moving bubble touching the cell.
    flying->gameObject().SetLayer(9);
    // Nothing assigns the bubble by hand; these frames give the contact time to be noticed.
    engine_->RunFrames(10);
    EXPECT_EQ(cell.Busy(), flying);
    EXPECT_EQ(flying->square.get(), nullptr) << "taken directly, not through the setter";
}

TEST_F(CellBinding, TheDropDownTimerRescansTheCells) {
    StartLevel(kTwoRows);
    RunSeconds(2.5F);
    Square& cell = *Grid().GetSquare(4, 4);
    Ball* b = cell.Busy();
    ASSERT_NE(b, nullptr);
    // Clears the cell's link without the setter, leaving the bubble in place for the re-scan to
    // find.
    cell.busy.reset();
    // The timer is a moment on the engine's clock, not a duration. It lies 0.05 s ahead, so the
    // 0.2 s run passes it, and it reads 0 once handled.
    Controller().dropDownTime = static_cast<float>(engine_->time().time()) + 0.05F;
    RunSeconds(0.2F);
    EXPECT_EQ(Controller().dropDownTime, 0.0F);
    EXPECT_EQ(cell.Busy(), b);
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(CellBinding, DropUpLiftsTheFieldHalfACellAndAddsARow) {
    StartLevel(kTwoRows);
    RunSeconds(2.5F);
    const float before = engine_->Find("-Meshes")->transform().position().y;
    const int rowsBefore = Grid().lastRow;
    Controller().dropUp();
    EXPECT_TRUE(Controller().dropingDown);
    Controller().dropUp();  // ignored while moving
    // One row more after two calls shows that the second call did nothing.
    EXPECT_EQ(Grid().lastRow, rowsBefore + 1);
    // Long enough for the lift to finish, which clears dropingDown and allows the next move.
    RunSeconds(0.4F);
    EXPECT_FALSE(Controller().dropingDown);
    EXPECT_NEAR(engine_->Find("-Meshes")->transform().position().y, before + 0.5F, 1e-3F);
}

TEST_F(CellBinding, DropDownAddsANewTopRowOfLevelColours) {
    StartLevel(kTwoRows);
    RunSeconds(2.5F);
    const std::size_t before = FieldBubbles().size();
    Controller().dropDown();
    EXPECT_TRUE(Controller().dropingDown);
    EXPECT_EQ(FieldBubbles().size(), before + FieldGeometry::kColumns);
    // The newest bubble comes last in the list and is compared with column 10, the end of the new
    // row. No frame has run, so the row must already be in line with row 0.
    const Ball* added = FieldBubbles().back();
    EXPECT_NEAR(added->transform().position().y, Grid().GetSquare(0, 10)->transform().position().y, 1e-4F);
    bool levelColour = false;
    for (const auto& [key, colour] : LevelData::colorsDict) levelColour = levelColour || colour == added->itemKind().color;
    EXPECT_TRUE(levelColour);
}

// The arrows are hidden at 29 s, visible at 30.5 s and hidden again by 33.5 s.
TEST_F(CellBinding, HintArrowsShowEveryHalfMinuteOfPlay) {
    StartLevel(kTwoRows);
    ASSERT_TRUE(Controller().arrows);
    RunSeconds(29.0F);
    EXPECT_FALSE(Controller().arrows->activeSelf());
    RunSeconds(1.5F);
    EXPECT_TRUE(Controller().arrows->activeSelf());
    RunSeconds(3.0F);
    EXPECT_FALSE(Controller().arrows->activeSelf());
}

}  // namespace
}  // namespace bobblimo::testing
