// Real shots on the headless game scene: the fire check, the flight's speed band, the wall bounce
// with steering, the contact rules and the snap into the highest free cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/ItemCodes.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/ShotFixture.hpp"

namespace bobblimo::testing {
namespace {

using namespace cells;

using engine::Vec2;

class ShotFlight : public ShotFixture {
protected:
    /// Runs frames until exactly one more physics step has passed.
    void OneFixedStep() {
        // Counts physics steps instead of frames, since a frame may pass without one. Checks on
        // velocity depend on this to look at a known point of the simulation.
        const auto before = engine_->routines().fixedSteps();
        while (engine_->routines().fixedSteps() == before) engine_->Step();
    }
    /// Touching cells of the staggered grid (the level's row count does not bound where a shot lands).
    [[nodiscard]] static bool Neighbours(const Square& a, const Square& b) {
        // Measures centre to centre in world units, so it holds for both the even and the shifted
        // rows. A cell is not its own neighbour.
        const float d = Vec2::Distance(a.transform().position().xy(), b.transform().position().xy());
        return &a != &b && d < 0.9F;
    }
    /// A camera whose pixels map onto world heights exactly (64 pixels per unit), so a release can
    /// land on a boundary height to the last bit.
    engine::Camera& ExactCamera() {
        engine::Camera& camera = *engine::Camera::main(*engine_);
        // The orthographic size is half the visible height, hence 128 rather than 64: a screen
        // 1280 pixels high gives size 10, which is 20 units or 64 pixels per unit. Dividing by a
        // power of two adds no rounding error.
        camera.orthographicSize = engine_->screenSize().y / 128.0F;
        camera.transform().SetPosition({0.0F, 0.0F, camera.transform().position().z});
        return camera;
    }
    // Press, move and release go into separate frames so that the game sees a hold between them,
    // as with a real pointer.
    void ClickScreen(Vec2 screen) {
        engine_->input().QueuePointerDown(screen);
        engine_->Step();
        engine_->input().QueuePointerMove(screen);
        engine_->Step();
        engine_->input().QueuePointerUp(screen);
        engine_->Step();
    }
};

TEST_F(ShotFlight, AStraightShotStopsOnTheAimedBubbleAndSnapsIntoTheCellBelowIt) {
    PlayLevel(LevelText(0, HangingGreen()));
    Guide();
    Ball* green = nullptr;
    for (Ball* b : FieldBubbles())
        if (b->itemKind().color == ItemColor::GREEN) green = b;
    ASSERT_NE(green, nullptr);
    ASSERT_NE(green->square.get(), nullptr);
    Ball& shot = Launcher();
    Paint(shot, ItemColor::YELLOW);  // nothing to match
    const float moves = LevelData::LimitAmount();
    const Vec2 at = green->transform().position().xy();

    Press(at);
    Hold(at);
    // The guide has to name the green bubble before the release, because the shot takes its target
    // from this prediction.
    EXPECT_EQ(Controller().BallOnLine[0].get(), green);
    EXPECT_FALSE(Controller().touchTheBorder[0]);
    Release(at);
    EXPECT_TRUE(shot.setTarget);
    EXPECT_TRUE(shot.launched);
    EXPECT_EQ(shot.targetBall.get(), green);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::BlockedGame);
    // The move is spent at the release, not when the bubble lands.
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), moves - 1.0F);
    EXPECT_EQ(Controller().newBall2.get(), &shot.gameObject());

    ASSERT_TRUE(WaitForPlaying());
    EXPECT_EQ(Controller().latestLaunchedBall.get(), &shot);
    const Square* cell = shot.square.get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Busy(), &shot);
    // Row numbers grow downwards from 0 at the top, so one more means one row lower.
    EXPECT_EQ(cell->row, green->square->row + 1) << "the free cell right below the bubble it stopped on";
    EXPECT_TRUE(Neighbours(*green->square, *cell));
    // The shot must sit on the cell's centre, not where the contact happened to stop it.
    EXPECT_LT(Vec2::Distance(shot.transform().position().xy(), cell->transform().position().xy()), 1e-4F);
    EXPECT_EQ(shot.gameObject().layer(), 9);
    EXPECT_FALSE(shot.enabled()) << "a settled bubble no longer reads input";
    EXPECT_FALSE(Controller().BallOnLine[0]);
    EXPECT_TRUE(FieldConsistent(*engine_));
}

struct BankCase {
    const char* name;
    // 1 for the right wall and -1 for the left. Multiplying an x value by it lets one test body
    // serve both walls.
    float side;
};

class ShotBank : public ShotFlight, public ::testing::WithParamInterface<BankCase> {};

TEST_P(ShotBank, TheShotMirrorsAtTheWallAndIsSteeredOntoThePredictedBubble) {
    const float side = GetParam().side;
    PlayLevel(LevelText(0, ThreeFullRows()));
    Guide();
    Ball& shot = Launcher();
    Paint(shot, ItemColor::YELLOW);
    const Vec2 aim{side * 3.0F, 0.0F};
    Press(aim);
    Hold(aim);
    ASSERT_TRUE(Controller().touchTheBorder[0]);
    Ball* predicted = Controller().BallOnLine[0].get();
    ASSERT_NE(predicted, nullptr);
    Release(aim);
    ASSERT_TRUE(shot.setTarget);
    // The target is still on the wall's side here; the predicted bubble becomes the target only
    // after the bounce.
    EXPECT_EQ(shot.target.x > 0.0F, side > 0.0F) << "heading for the wall first";

    // Fly to the wall: the velocity's x turns round there and the aim becomes the predicted bubble.
    ASSERT_TRUE(engine_->RunUntil([&] { return !shot.setTarget || shot.rb->velocity().x * side < 0.0F; }, 300));
    // The wait above also ends if the shot stops, so this tells a real bounce from a flight that
    // ended early.
    ASSERT_TRUE(shot.setTarget) << "still flying after the bounce";
    EXPECT_GE(std::fabs(shot.transform().position().x), 3.5F);
    const Vec2 v = shot.rb->velocity();
    // For the right wall side is 1, so the shot flies out with positive x and must now have
    // negative x; the left wall is the reverse.
    EXPECT_EQ(v.x > 0.0F, side < 0.0F) << "mirrored";
    const Vec2 toPredicted = (predicted->transform().position() - shot.transform().position()).xy().Normalized();
    // The dot product of two unit vectors is 1 when they point the same way. A tolerance of 0.001
    // allows about 2.5 degrees.
    EXPECT_NEAR(v.Normalized().Dot(toPredicted), 1.0F, 1e-3F) << "steered straight at the predicted bubble";
    EXPECT_EQ(shot.target, predicted->transform().position());

    // A bubble it grazes on the way is passed.
    for (Ball* b : FieldBubbles())
        if (b != predicted && b->gameObject().layer() == 9) {
            // The contact is reported by hand, so the rule is tested whether or not the flight
            // path really touches another bubble. One bubble is enough, hence the break.
            shot.OnTriggerEnter2D(*b->gameObject().GetComponent<engine::BoxCollider2D>());
            break;
        }
    EXPECT_TRUE(shot.setTarget);

    ASSERT_TRUE(WaitForPlaying());
    ASSERT_NE(shot.square.get(), nullptr);
    EXPECT_TRUE(Neighbours(*predicted->square, *shot.square)) << "lands next to the predicted bubble";
    EXPECT_TRUE(FieldConsistent(*engine_));
}

INSTANTIATE_TEST_SUITE_P(Walls, ShotBank, ::testing::Values(BankCase{"Right", 1.0F}, BankCase{"Left", -1.0F}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShotFlight, ALineToTheTopBorderIgnoresBubblesAndSettlesInTheTopRow) {
    PlayLevel(LevelText(0, OpenMiddle()));
    Guide();
    Ball& shot = Launcher();
    Paint(shot, ItemColor::YELLOW);
    const Vec2 aim{0.0F, 3.0F};
    Press(aim);
    Hold(aim);
    ASSERT_TRUE(Controller().reverseMesh[0]);
    Release(aim);
    ASSERT_TRUE(shot.setTarget);
    // Any bubble beside the open middle will do; its contact is reported by hand because the
    // straight line upward need not touch it.
    Ball* side = BubbleNear({-1.5F, 4.0F});
    ASSERT_NE(side, nullptr);
    shot.OnTriggerEnter2D(*side->gameObject().GetComponent<engine::BoxCollider2D>());
    EXPECT_TRUE(shot.setTarget) << "a top-border line does not stop at bubbles";

    ASSERT_TRUE(WaitForPlaying());
    ASSERT_NE(shot.square.get(), nullptr);
    EXPECT_EQ(shot.square->row, 0);
    // Close to x 0, so the shot went up through the gap and did not drift to a cell at its side.
    EXPECT_LT(std::fabs(shot.transform().position().x), 0.7F);
    EXPECT_FALSE(Controller().reverseMesh[0]) << "cleared when the shot stopped";
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(ShotFlight, ReleasesAtTheLowestAimAndAtTheTopFireNothing) {
    PlayLevel(LevelText(0, HangingGreen()));
    Guide();
    Ball& shot = Launcher();
    const float moves = LevelData::LimitAmount();
    // Must come before the points are converted, as the conversion depends on the camera's size
    // and position.
    const engine::Camera& camera = ExactCamera();
    const Vec2 low = ToScreen({0.5F, Controller().lowerLineAngle});
    // An exact comparison on purpose: the release has to land on the limit itself. A height off by
    // one rounding step would test the wrong side of the boundary.
    ASSERT_EQ(camera.ScreenToWorldPoint({low.x, low.y, 0.0F}).y, Controller().lowerLineAngle);
    ClickScreen(low);
    EXPECT_FALSE(shot.launched);
    const Vec2 top = ToScreen({0.5F, 6.0F});
    ASSERT_EQ(camera.ScreenToWorldPoint({top.x, top.y, 0.0F}).y, 6.0F);
    ClickScreen(top);
    EXPECT_FALSE(shot.launched);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), moves);

    // One pixel is 1/64 of a unit, about 0.016, so this is the smallest whole-pixel step above the
    // limit that was just refused.
    ClickScreen({low.x, low.y + 1.0F});
    EXPECT_TRUE(shot.launched) << "just above the lowest aim it fires";
    ASSERT_TRUE(WaitForPlaying());
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(ShotFlight, AReleaseOverTheInterfaceFiresNothing) {
    PlayLevel(LevelText(0, HangingGreen()));
    // Reports the pointer as over the interface wherever it is, so an otherwise valid shot must be
    // ignored. The empty function set at the end removes the test again.
    engine_->input().SetPointerOverUITest([](Vec2) { return true; });
    Shoot({0.0F, 2.0F});
    EXPECT_FALSE(Launcher().launched);
    engine_->input().SetPointerOverUITest({});
}

TEST_F(ShotFlight, ALongPushFliesAtTwentyAndAShortOneAtFifteen) {
    PlayLevel(LevelText(0, HangingGreen()));
    Ball& shot = Launcher();
    Paint(shot, ItemColor::YELLOW);
    // Far from the launcher: 500 x distance for one step gives about 100 units per second.
    shot.StartBall({0.0F, 5.0F, 0.0F}, nullptr, false, true);
    // The first step lets the launch push act and the second applies the speed band, so the
    // velocity is read after both. About 100 units per second is cut to 20.
    OneFixedStep();
    OneFixedStep();
    EXPECT_NEAR(shot.rb->velocity().Length(), 20.0F, 1e-3F);
    ASSERT_TRUE(WaitForPlaying());
    EXPECT_TRUE(FieldConsistent(*engine_));

    // Waits for a new bubble that is also ready to fire; the slot can be filled before the move
    // into the launcher has ended.
    ASSERT_TRUE(
        engine_->RunUntil([this] { return Controller().lauchingBall && Controller().lauchingBall->newBall; }, 200));
    Ball& second = Launcher();
    Paint(second, ItemColor::YELLOW);
    second.StartBall({0.2F, -4.6F, 0.0F}, nullptr, false, true);  // a push of about 5
    OneFixedStep();
    OneFixedStep();
    // By the same rule as above, a distance of about 0.5 gives a speed near 5, which is below the
    // band and is raised to its lower edge.
    EXPECT_NEAR(second.rb->velocity().Length(), 15.0F, 1e-3F);
    ASSERT_TRUE(WaitForPlaying());
    EXPECT_TRUE(FieldConsistent(*engine_));
}

struct BandCase {
    const char* name;
    // The velocity forced on a flying shot, and below it the one expected a single physics step
    // later.
    Vec2 before;
    Vec2 after;
};

class ShotSpeedBand : public ShotFlight, public ::testing::WithParamInterface<BandCase> {};

TEST_P(ShotSpeedBand, TheNextPhysicsStepCorrectsTheVelocity) {
    const BandCase c = GetParam();
    PlayLevel(LevelText(0, HangingGreen()));
    Ball& shot = Launcher();
    Paint(shot, ItemColor::YELLOW);
    shot.StartBall({0.0F, 5.0F, 0.0F}, nullptr, false, true);
    // Lets the launch push act first; otherwise it would be added to the velocity set below and
    // hide the correction.
    OneFixedStep();
    shot.rb->SetVelocity(c.before);
    OneFixedStep();
    EXPECT_NEAR(shot.rb->velocity().x, c.after.x, 1e-3F);
    EXPECT_NEAR(shot.rb->velocity().y, c.after.y, 1e-3F);
}

// The third case fixes the order. Speed 8.09 is scaled up to 15, giving about (14.8, 2.2), and y
// is then above 1.7 and needs no lift. Lifting 1.2 to 1.7 before scaling would give about (14.7,
// 3.1) instead. The first case has speed 16.03, already inside the band, so just its y changes.
INSTANTIATE_TEST_SUITE_P(Velocities, ShotSpeedBand,
                         ::testing::Values(BandCase{"CreepingUpIsLifted", {16.0F, 1.0F}, {16.0F, 1.7F}},
                                           BandCase{"GoingDownIsLeftAlone", {16.0F, -1.0F}, {16.0F, -1.0F}},
                                           BandCase{"SlowIsRaisedFirst",
                                                    {8.0F, 1.2F},
                                                    Vec2{8.0F, 1.2F} * (15.0F / Vec2{8.0F, 1.2F}.Length())},
                                           BandCase{"FastIsCapped", {0.0F, 40.0F}, {0.0F, 20.0F}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShotFlight, AShotLostOffTheBottomIsRemovedAndTheTurnEnds) {
    PlayLevel(LevelText(0, HangingGreen()));
    Ball& shot = Launcher();
    shot.StartBall({0.0F, 5.0F, 0.0F}, nullptr, false, true);
    // The reference turns empty once the object is removed, which makes the removal testable. The
    // plain reference to the shot must not be used after that point.
    engine::Ref<engine::GameObject> obj = &shot.gameObject();
    OneFixedStep();
    // Puts the shot far below the screen but keeps its depth, so height is the only thing that
    // changes.
    shot.transform().SetPosition({0.0F, -8.0F, shot.transform().position().z});
    engine_->Step();
    EXPECT_FALSE(obj);
    ASSERT_TRUE(WaitForPlaying()) << "the next shot may be fired";
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(ShotFlight, AShotComingBackBelowTheBottomBorderBurstsAndTheTurnEnds) {
    PlayLevel(LevelText(0, HangingGreen()));
    Ball& shot = Launcher();
    shot.StartBall({0.0F, 5.0F, 0.0F}, nullptr, false, true);
    engine::Ref<engine::GameObject> obj = &shot.gameObject();
    OneFixedStep();
    // A lowered target makes this a shot on its way back down. Freshly launched bubbles also start
    // low, so position alone would not tell the two apart.
    shot.target.y = -1.0F;
    // Just 0.1 under the border, well above the height used for a lost shot, so it is the border
    // rule that is tested here.
    shot.transform().SetPosition({0.0F, Controller().bottomBorder - 0.1F, shot.transform().position().z});
    OneFixedStep();
    engine_->Step();
    EXPECT_FALSE(obj);
    ASSERT_TRUE(WaitForPlaying());
}

TEST_F(ShotFlight, OnlyTheLauncherBubbleOfATripleShotSpendsAMove) {
    PlayLevel(LevelText(0, ThreeFullRows()));
    Guide();
    Ball& shot = Launcher();
    Paint(shot, ItemColor::YELLOW);
    shot.powerUp = Powerups::TRIPLE;
    // With a single move left, charging all three bubbles would take the limit from 1 to -2, while
    // charging the launcher bubble alone leaves exactly 0.
    LevelData::SetLimitAmount(1.0F);
    int threw = 0;
    engine::Subscription<> listen(Ball::OnThrew, [&threw] { ++threw; });
    Shoot({0.0F, 2.0F});
    EXPECT_EQ(threw, 3) << "three bubbles fly";
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 0.0F);
    int flying = 0;
    // Counts the bubbles really in flight, since the event count alone would not show that three
    // separate bubbles are moving.
    for (Ball* b : engine_->FindObjectsOfType<Ball>())
        if (b->setTarget) ++flying;
    EXPECT_EQ(flying, 3);
    ASSERT_TRUE(WaitForPlaying(1500));
    EXPECT_TRUE(FieldConsistent(*engine_));
}

}  // namespace
}  // namespace bobblimo::testing

namespace bobblimo::testing {
namespace {

struct LayerCase {
    const char* name;
    // The layer given to the bubble before any frame runs; 17 is used in the launcher and in
    // flight, 13 while falling.
    int layer;
};

class CellsNeverTake : public ShotFixture, public ::testing::WithParamInterface<LayerCase> {};

// A cell that took a flying or falling bubble as its own would make the shot find its cell taken.
TEST_P(CellsNeverTake, AFlyingOrFallingBubble) {
    PlayLevel(LevelText(0, {std::vector<int>(FieldGeometry::kColumns, 1), std::vector<int>(FieldGeometry::kColumns, 3)}));
    // Cells are stored row by row, so this is row 5, column 5; with 11 columns the index is 60.
    // The level fills rows 0 and 1 only, which leaves this cell free.
    Square& cell = *Grid().squares[5 * FieldGeometry::kColumns + 5];
    ASSERT_EQ(cell.Busy(), nullptr);
    // Switched on by hand so that the cell can notice the bubble at all; with the collider off the
    // test could pass without checking anything.
    cell.boxCollider->SetEnabled(true);
    // Created right on the cell's centre, the strongest overlap possible, so the layer is what
    // must keep the cell from taking it.
    Ball* moving = Controller().createFirstBall(cell.transform().position());
    ASSERT_NE(moving, nullptr);
    moving->gameObject().SetLayer(GetParam().layer);
    // Several frames, so that both the physics contacts and the cell's own updates get the chance
    // to claim the bubble.
    engine_->RunFrames(10);
    EXPECT_EQ(cell.Busy(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layers, CellsNeverTake, ::testing::Values(LayerCase{"Flying", 17}, LayerCase{"Falling", 13}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bobblimo::testing
