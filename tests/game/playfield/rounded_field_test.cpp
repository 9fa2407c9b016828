// The rounded field turns a quarter of the landing angle toward the side the bubble landed on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.hpp"
#include "game/playfield/LockLevelRounded.hpp"

namespace bobblimo::testing {
namespace {

// Puts a rounded field at y 3, gives it one landing position and checks the goal angle at once,
// then steps 600 frames to see the rotation arrive there. The size of the angle is recomputed from
// vectors; the case supplies only its sign, negative for clockwise.
struct TurnCase {
    const char* name;
    engine::Vec3 ball;
    bool clockwise;
};

class RoundedFieldTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RoundedFieldTurn, AQuarterOfTheAngleTowardTheLandingSide) {
    const TurnCase c = GetParam();
    engine::Engine engine;
    engine::GameObject& field = engine.CreateObject("-Meshes");
    field.transform().SetPosition({0.0F, 3.0F, 0.0F});
    auto& rounded = field.AddComponent<LockLevelRounded>();
    ASSERT_EQ(LockLevelRounded::Instance.get(), &rounded);
    EXPECT_EQ(rounded.newRot, 0.0F);

    rounded.Rotate({}, c.ball);  // without a controller the launcher counts as the origin
    const engine::Vec2 u = engine::Vec2{} - c.ball.xy();
    const engine::Vec2 w = c.ball.xy() - engine::Vec2{0.0F, 3.0F};
    // For the ball at (-1.5, 1), u is (1.5, -1) and w is (-1.5, -2); they are about 93.2 degrees
    // apart, so the field turns about 23.3. The mirrored ball gives the same size with the other
    // sign.
    const float quarter = 0.25F * std::fabs(engine::Vec2::SignedAngle(u, w));
    EXPECT_NEAR(rounded.newRot, c.clockwise ? -quarter : quarter, 1e-4F);
    EXPECT_TRUE(rounded.addForce);

    for (int i = 0; i < 600; ++i) engine.Step();
    EXPECT_NEAR(field.transform().rotation(), rounded.newRot, 0.05F) << "the field eases to its goal";
}

INSTANTIATE_TEST_SUITE_P(Sides, RoundedFieldTurn,
                         ::testing::Values(TurnCase{"LeftOfCentre", {-1.5F, 1.0F, 0.0F}, true},
                                           TurnCase{"RightOfCentre", {1.5F, 1.0F, 0.0F}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bobblimo::testing
