// The aiming guide on the real game scene: its predictions for straight, bank and top-border lines,
// the dots (made once, placed, marching, hidden) and the three guides of a triple bubble.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Image.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/ItemCodes.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/LinePoint.hpp"
#include "game/playfield/ShotFixture.hpp"

namespace bobblimo::testing {
namespace {

using namespace cells;

using engine::Vec2;

// Checks the aiming guide from touch input down to single dots. Most tests load a level, then
// Press and Hold at a field point, and read the result in three places: the controller's entries
// per guide line, the static waypoints and the dots that are active. Waypoint 0 is the launcher, 1
// the end of the first segment and 2 the end of the second. Other tests pass hand-made waypoints
// straight to GeneratePositionsPoints, so that dot placement is checked apart from aiming. A level
// must be loaded before dots are counted, because the guide is looked up in the scene.
class AimingLine : public ShotFixture {
protected:
    // Counts the visible dots of one guide line, looking the guide up afresh on each call. The
    // second flag picks the dots after a bounce instead of those leaving the launcher. An empty
    // slot counts as hidden.
    [[nodiscard]] int ActiveDots(int line, bool second) const {
        int count = 0;
        DrawLine* guide = engine_->FindObjectOfType<DrawLine>();
        const auto n = static_cast<std::size_t>(line);
        if (second) {
            for (const auto& dot : guide->pointers2[n]) count += dot && dot->activeSelf() ? 1 : 0;
        } else {
            for (const auto& dot : guide->pointers[n]) count += dot && dot->activeSelf() ? 1 : 0;
        }
        return count;
    }
    // Sums both segments over all guide lines, so zero means that nothing of the guide is on
    // screen.
    [[nodiscard]] int AllActiveDots() const {
        int count = 0;
        for (int line = 0; line < DrawLine::kLines; ++line) count += ActiveDots(line, false) + ActiveDots(line, true);
        return count;
    }
    [[nodiscard]] Vec2 Launcher() const { return Controller().boxCatapult->transform().position().xy(); }
};

TEST_F(AimingLine, AimStraightAtABubblePredictsItWithoutBounce) {
    PlayLevel(LevelText(0, HangingGreen()));
    DrawLine& guide = Guide();
    Ball* green = nullptr;
    for (Ball* b : FieldBubbles())
        if (b->itemKind().color == ItemColor::GREEN) green = b;
    ASSERT_NE(green, nullptr);
    const Vec2 at = green->transform().position().xy();

    Press(at);
    Hold(at);
    EXPECT_TRUE(guide.draw);
    EXPECT_EQ(Controller().BallOnLine[0].get(), green);
    EXPECT_FALSE(Controller().touchTheBorder[0]);
    EXPECT_FALSE(Controller().reverseMesh[0]);
    // A line without a bounce ends at its first contact, and repeating that point gives the second
    // segment zero length.
    EXPECT_EQ(DrawLine::waypoints[1], DrawLine::waypoints[2]) << "no second segment";
    EXPECT_LT(Vec2::Distance(DrawLine::waypoints[1], at), 0.5F) << "the contact point lies on the green bubble";
    EXPECT_EQ(DrawLine::waypoints[0], Launcher());
    EXPECT_EQ(ActiveDots(0, true), 0);
    EXPECT_GT(ActiveDots(0, false), 0);
    EXPECT_EQ(ActiveDots(1, false) + ActiveDots(2, false), 0) << "one guide without the triple power-up";

    Release(at);
    EXPECT_FALSE(guide.draw);
    EXPECT_EQ(AllActiveDots(), 0);
    // Releasing clears draw and hides the dots but must leave BallOnLine alone, so the order of
    // these checks after Release matters.
    EXPECT_EQ(Controller().BallOnLine[0].get(), green) << "the prediction outlives the release for the shot";
}

struct BankCase {
    const char* name;
    // Also the sign of the aim's x: the test aims at (3, 0) for the right wall and (-3, 0) for the
    // left.
    float side;       // +1 right wall, -1 left wall
    float extraTurn;  // degrees flatter than the mirror image
};

class AimingLineBank : public AimingLine, public ::testing::WithParamInterface<BankCase> {};

// Three full rows leave no gap, so the reflected line has a bubble to meet wherever it comes in.
// The wall point is compared first, then the direction after the bounce, then the bubble at the
// end.
TEST_P(AimingLineBank, ABankLineMirrorsAtTheWallAndFindsTheBubbleBeyond) {
    const BankCase c = GetParam();
    PlayLevel(LevelText(0, {std::vector<int>(FieldGeometry::kColumns, B), std::vector<int>(FieldGeometry::kColumns, R), std::vector<int>(FieldGeometry::kColumns, B)}));
    Guide();
    const Vec2 aim{c.side * 3.0F, 0.0F};
    Press(aim);
    Hold(aim);

    const mainscript& controller = Controller();
    EXPECT_TRUE(controller.touchTheBorder[0]);
    ASSERT_TRUE(controller.BallOnLine[0]);
    const Vec2 wall = controller.collidingPoints[0];
    EXPECT_GT(std::fabs(wall.x), 3.5F) << "the line meets the side wall";
    EXPECT_EQ(wall.x > 0.0F, c.side > 0.0F);
    EXPECT_EQ(DrawLine::waypoints[1], wall);

    const Vec2 incoming = (aim - Launcher()).Normalized();
    // Reflection at a vertical wall flips x and keeps y, so an incoming (0.6, 0.8) would mirror to
    // (-0.6, 0.8).
    const Vec2 mirror{-incoming.x, incoming.y};
    const Vec2 reflected = (DrawLine::waypoints[2] - DrawLine::waypoints[1]).Normalized();
    // The angle is taken without its sign, as the two walls turn in opposite senses; the y
    // comparison that follows settles which way the line was bent.
    EXPECT_NEAR(std::fabs(Vec2::SignedAngle(mirror, reflected)), c.extraTurn, 0.05F);
    EXPECT_LE(reflected.y, mirror.y + 1e-5F) << "never steeper than the mirror image";
    EXPECT_LT(Vec2::Distance(DrawLine::waypoints[2], controller.BallOnLine[0]->transform().position().xy()), 0.5F);
    EXPECT_GT(ActiveDots(0, true), 0) << "a short second segment after the bounce";
}

INSTANTIATE_TEST_SUITE_P(Walls, AimingLineBank,
                         ::testing::Values(BankCase{"Right", 1.0F, 0.0F}, BankCase{"Left", -1.0F, 10.0F}),
                         [](const auto& p) { return std::string(p.param.name); });

// With no bubble in the way the prediction is a cell instead of a bubble: BallOnLine stays empty
// and reverseMesh holds the landing cell, which must be free and in row 0.
TEST_F(AimingLine, ALineToTheTopBorderOfATopLevelPredictsItsLandingCell) {
    PlayLevel(LevelText(0, OpenMiddle()));
    Guide();
    const Vec2 aim{0.0F, 3.0F};
    Press(aim);
    Hold(aim);
    const mainscript& controller = Controller();
    EXPECT_FALSE(controller.BallOnLine[0]);
    EXPECT_FALSE(controller.touchTheBorder[0]);
    EXPECT_NEAR(controller.collidingPoints[0].x, 0.0F, 1e-3F);
    // The line stops 0.15 below the top border's own position, not on it.
    EXPECT_NEAR(controller.collidingPoints[0].y, controller.TopBorder->transform().position().y - 0.15F, 1e-3F);
    ASSERT_TRUE(controller.reverseMesh[0]) << "the highest free cell on the line";
    EXPECT_EQ(controller.reverseMesh[0]->Busy(), nullptr);
    EXPECT_EQ(controller.reverseMesh[0]->row, 0);
}

TEST_F(AimingLine, BelowTheLowestAimTheGuideHidesAndAtItItDraws) {
    PlayLevel(LevelText(0, HangingGreen()));
    Guide();
    // Read from the controller, so the test follows the limit if it changes. The limit itself
    // still draws, and 0.05 below it hides every dot.
    const float lowest = Controller().lowerLineAngle;
    Press({1.0F, lowest});
    Hold({1.0F, lowest});
    EXPECT_GT(AllActiveDots(), 0) << "exactly at the lowest aim the guide is drawn";
    Hold({1.0F, lowest - 0.05F});
    EXPECT_EQ(AllActiveDots(), 0);
    Release({1.0F, lowest - 0.05F});
}

TEST_F(AimingLine, HoldingWhileNotPlayingChangesNothing) {
    PlayLevel(LevelText(0, HangingGreen()));
    Guide();
    // The status changes before the first touch, so neither the press nor the hold may produce a
    // prediction.
    GameEvent::SetGameStatus(GameState::BlockedGame);
    Press({0.0F, 2.0F});
    Hold({0.0F, 2.0F});
    EXPECT_FALSE(Controller().BallOnLine[0]);
    EXPECT_EQ(AllActiveDots(), 0);
}

struct DotCase {
    const char* name;
    bool aimBoost;
    // Dots expected after the bounce: 3 normally, 25 with the aim boost.
    int secondDots;
};

class AimingLineDots : public AimingLine, public ::testing::WithParamInterface<DotCase> {};

TEST_P(AimingLineDots, DotsAreSpacedAlongBothSegments) {
    const DotCase c = GetParam();
    PlayLevel(LevelText(0, HangingGreen()));
    DrawLine& guide = Guide();
    // Set before the dots are placed, because both their number and their light are checked
    // against it.
    BoostVariables::AimBoost = c.aimBoost;
    const Vec2 start{0.0F, -5.0F};
    // Both segments are long enough for every dot. The first is 10 long, and its fifteenth dot
    // sits at 14 / 1.5 = 9.33; the second is about 28 long, and 25 dots at 0.5 apart need only 12.
    std::array<Vec2, 3> w{start, Vec2{0.0F, 5.0F}, Vec2{-20.0F, 25.0F}};  // 10 up, then a long way back
    guide.GeneratePositionsPoints(w, 0);

    for (int j = 0; j < DrawLine::kFirstDots; ++j) {
        const auto& dot = guide.pointers[0][static_cast<std::size_t>(j)];
        ASSERT_TRUE(dot->activeSelf());
        EXPECT_NEAR(dot->transform().position().y, start.y + static_cast<float>(j) / 1.5F, 1e-4F);
        EXPECT_EQ(dot->GetComponent<LinePoint>()->light->activeSelf(), c.aimBoost);
    }
    EXPECT_EQ(guide.pointers[0][0]->GetComponent<LinePoint>()->nextPoint,
              guide.pointers[0][1]->transform().position().xy());
    EXPECT_EQ(ActiveDots(0, true), c.secondDots);
    // Second-segment dots start on the bounce point itself and follow this unit vector, so dot 2
    // lies 1.0 away, near (-0.71, 5.71).
    const Vec2 dir = (w[2] - w[1]).Normalized();
    for (int j = 0; j < c.secondDots; ++j) {
        const auto& dot = guide.pointers2[0][static_cast<std::size_t>(j)];
        EXPECT_LT(Vec2::Distance(dot->transform().position().xy(), w[1] + dir * (0.5F * static_cast<float>(j))), 1e-4F);
        EXPECT_EQ(dot->GetComponent<LinePoint>()->light->activeSelf(), c.aimBoost);
    }
    EXPECT_EQ(DrawLine::GetAimPoints(), c.secondDots);
}

INSTANTIATE_TEST_SUITE_P(Boost, AimingLineDots,
                         ::testing::Values(DotCase{"Plain", false, 3}, DotCase{"AimBoost", true, 25}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AimingLine, DotsTakeTheLauncherBubblesColourAtFullOpacity) {
    PlayLevel(LevelText(0, HangingGreen()));
    DrawLine& guide = Guide();
    // A 10 x 10 picture, clear except the texel at (0.6, 0.6) counted from the lower left (row 3 from the top).
    engine::Image picture(10, 10, engine::Rgba8{0, 0, 0, 0});
    // Texel rows count from the top: 0.6 of the height is row 6 from the bottom, which is 9 - 6 =
    // 3. The low alpha of 40 shows whether opacity is taken over from the picture.
    picture.Set(6, 3, engine::Rgba8{255, 0, 51, 40});
    engine_->Service<engine::SpriteLibrary>().Register("test_launcher", picture);
    Controller().lauchingBall->sprite()->sprite = "test_launcher";
    std::array<Vec2, 3> w{Vec2{0.0F, -5.0F}, Vec2{0.0F, 0.0F}, Vec2{0.0F, 0.0F}};
    guide.GeneratePositionsPoints(w, 0);
    // 255 becomes 1.0 and 51 / 255 becomes 0.2, while the alpha of 40 is replaced by 1.
    EXPECT_EQ(guide.col, (engine::Color{1.0F, 0.0F, 0.2F, 1.0F}));
    EXPECT_EQ(guide.pointers[0][3]->GetComponent<engine::SpriteRenderer>()->color, guide.col);
}

TEST_F(AimingLine, ShortFirstSegmentShowsOnlyTheDotsThatFitEvenlySpaced) {
    PlayLevel(LevelText(0, HangingGreen()));
    DrawLine& guide = Guide();
    // A segment of length 2 fits dots at 0, 0.67, 1.33 and 2.0; the next would be at 2.67, past
    // the end.
    std::array<Vec2, 3> w{Vec2{0.0F, -5.0F}, Vec2{0.0F, -3.0F}, Vec2{0.0F, -3.0F}};
    guide.GeneratePositionsPoints(w, 0);
    // Every 2/3 unit up to the segment's end; nothing piles up at the end.
    int shown = 0;
    for (const auto& dot : guide.pointers[0]) {
        // Hidden dots are skipped, so shown is also the index the next visible dot must have. A
        // gap in the middle would break the spacing check.
        if (!dot->activeSelf()) continue;
        EXPECT_NEAR(dot->transform().position().y, -5.0F + static_cast<float>(shown) / 1.5F, 1e-4F);
        EXPECT_LE(dot->transform().position().y, w[1].y + 1e-4F);
        ++shown;
    }
    EXPECT_EQ(shown, 4);
    const auto& last = guide.pointers[0][DrawLine::kFirstDots - 1];
    EXPECT_FALSE(last->activeSelf()) << "a surplus dot is not shown";
    const auto& end = guide.pointers[0][3];
    // The last fitting dot has no dot ahead, so its march starts and ends at the same point.
    EXPECT_EQ(end->GetComponent<LinePoint>()->startPoint, end->GetComponent<LinePoint>()->nextPoint);
    guide.draw = true;
    GameEvent::SetGameStatus(GameState::BlockedGame);  // the guide keeps its dots, they march
    engine_->Step();
    EXPECT_FALSE(end->activeSelf()) << "a dot with nowhere to march hides";
    EXPECT_TRUE(guide.pointers[0][0]->activeSelf());
}

TEST_F(AimingLine, DotsAreMadeOnceAndMarchTowardTheirNextDot) {
    PlayLevel(LevelText(0, HangingGreen()));
    Guide();
    const std::size_t made = engine_->FindObjectsOfType<LinePoint>(true).size();
    // Three lines with 15 first and 25 second dots each make 45 + 75 = 120, hidden ones included.
    EXPECT_EQ(made, static_cast<std::size_t>(3 * 15 + 3 * 25));
    Press({0.5F, 1.0F});
    // Each hold moves the aim by 0.01, forcing new placements; the last x is 0.5 + 19 * 0.01 =
    // 0.69, which the later hold repeats to keep the aim still.
    for (int i = 0; i < 20; ++i) Hold({0.5F + 0.01F * static_cast<float>(i), 1.0F}, 1);
    EXPECT_EQ(engine_->FindObjectsOfType<LinePoint>(true).size(), made) << "dots are only moved, never re-made";

    DrawLine& guide = *engine_->FindObjectOfType<DrawLine>();
    LinePoint* first = guide.pointers[0][0]->GetComponent<LinePoint>();
    const Vec2 before = first->transform().position().xy();
    Hold({0.69F, 1.0F}, 3);  // the aim stands still: the dots are not re-placed, they march
    const Vec2 after = first->transform().position().xy();
    EXPECT_GT(Vec2::Distance(before, after), 0.0F);
    // A marching dot may not run past the place of its next dot, so its distance from the start is
    // bounded by that gap.
    EXPECT_LE(Vec2::Distance(after, first->startPoint), Vec2::Distance(first->startPoint, first->nextPoint) + 1e-4F);
    Release({0.69F, 1.0F});
}

TEST_F(AimingLine, ATripleBubbleDrawsThreeGuidesAHalfCellApartEachSide) {
    PlayLevel(LevelText(0, {std::vector<int>(FieldGeometry::kColumns, B), std::vector<int>(FieldGeometry::kColumns, R), std::vector<int>(FieldGeometry::kColumns, B)}));
    Guide();
    // Set before the press, so that the hold already predicts for three lines.
    Controller().lauchingBall->powerUp = Powerups::TRIPLE;
    const Vec2 aim{0.0F, 2.0F};
    Press(aim);
    Hold(aim);
    const mainscript& controller = Controller();
    ASSERT_TRUE(controller.BallOnLine[0]);
    ASSERT_TRUE(controller.BallOnLine[1]);
    ASSERT_TRUE(controller.BallOnLine[2]);
    EXPECT_GT(controller.BallOnLine[1]->transform().position().x, controller.BallOnLine[0]->transform().position().x);
    EXPECT_LT(controller.BallOnLine[2]->transform().position().x, controller.BallOnLine[0]->transform().position().x);
    EXPECT_GT(ActiveDots(1, false), 0);
    EXPECT_GT(ActiveDots(2, false), 0);
}

}  // namespace
}  // namespace bobblimo::testing
