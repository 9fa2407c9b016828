/*
 * Static colliders are moved through their parent, reshaped and rescaled, and point queries,
 * bounds and contact counts must then match the new geometry. The parent tests step the engine
 * before looking, while the shape tests query straight after the setter, so a setter's effect must
 * not wait for a frame.
 */
#include "engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

using engine::Vec2;

class StaticCollidersTest : public PhysicsTest {};

TEST_F(StaticCollidersTest, FollowsMovingRotatingScaledParent) {
    engine::GameObject& container = eng.CreateObject("container");
    Box("cell", {2, 0}, {1, 0.5F}, 0, &container.transform());
    // Whole name lists are compared, so an unexpected second collider fails the check as surely as
    // a missing one.
    auto at = [&](Vec2 p) { return Names(physics.OverlapPointAll(p)); };
    const std::vector<std::string> hit{"cell"};
    const std::vector<std::string> none;
    EXPECT_EQ(at({2, 0}), hit);

    container.transform().SetLocalPosition({0, 5});
    eng.Step();
    EXPECT_EQ(at({2, 5}), hit);
    EXPECT_EQ(at({2, 0}), none);

    // Rotating the parent by 90 degrees carries the child to (0, 7) and turns it upright.
    container.transform().SetLocalRotation(90.0F);
    eng.Step();
    EXPECT_EQ(at({0, 7}), hit);
    EXPECT_EQ(at({0, 7.4F}), hit);   // the long side is vertical now
    // Turned upright, the box is 0.5 wide and reaches only 0.25 to each side, so x = 0.4 misses.
    EXPECT_EQ(at({0.4F, 7}), none);

    // Doubling the parent's scale moves the child out to (0, 9) and doubles its box.
    container.transform().SetLocalScale({2, 2, 1});
    eng.Step();
    EXPECT_EQ(at({0, 9}), hit);
    EXPECT_EQ(at({0, 9.9F}), hit);
    EXPECT_EQ(at({0, 7}), none);
    // Bounds are in world space: the 1 by 0.5 box turns into 0.5 by 1, then doubles to 1 by 2.
    const engine::Bounds2D b = eng.Find("container/cell")->GetComponent<engine::Collider2D>()->bounds();
    EXPECT_NEAR(b.size.x, 1.0F, 1e-4F);
    EXPECT_NEAR(b.size.y, 2.0F, 1e-4F);
}

TEST_F(StaticCollidersTest, MovingStaticColliderMeetsAWaitingBody) {
    engine::GameObject& container = eng.CreateObject("container");
    Box("cell", {0, 0}, {1, 1}, 0, &container.transform()).GetComponent<engine::Collider2D>()->SetIsTrigger(true);
    auto& log = Shot("shot", {0, 5}, {0, 0}, false).AddComponent<ContactLog>();
    eng.Step();
    EXPECT_TRUE(log.calls.empty());
    // Only the trigger moves, right onto the resting shot. The enter must still be reported, and
    // once rather than on both frames.
    container.transform().SetLocalPosition({0, 5});
    eng.RunFrames(2);
    EXPECT_EQ(log.Count("TriggerEnter:cell"), 1);
}

TEST_F(StaticCollidersTest, RuntimeChangesOfShapeOffsetAndTriggerTakeEffect) {
    engine::GameObject& o = Circle("c", {0, 0}, 0.5F);
    auto& circle = *o.GetComponent<engine::CircleCollider2D>();
    EXPECT_TRUE(physics.OverlapPointAll({0.9F, 0}).empty());
    circle.SetRadius(1.0F);
    EXPECT_EQ(physics.OverlapPointAll({0.9F, 0}).size(), 1U);
    circle.SetOffset({3, 0});
    EXPECT_TRUE(physics.OverlapPointAll({0.9F, 0}).empty());
    EXPECT_EQ(physics.OverlapPointAll({3.9F, 0}).size(), 1U);
    EXPECT_NEAR(circle.bounds().center.x, 3.0F, 1e-4F);

    // A solid circle stops a ball; made a trigger, it lets the ball through and reports it.
    auto& log = Shot("ball", {-3, 0}, {0, 0}, false).AddComponent<ContactLog>();
    // Back at the origin the circle spans x from -1 to 1, so a ball that ends beyond 2 has crossed
    // it completely.
    circle.SetOffset({0, 0});
    circle.SetIsTrigger(true);
    eng.Find("ball")->GetComponent<engine::Rigidbody2D>()->SetVelocity({10, 0});
    eng.RunFrames(60);
    EXPECT_EQ(log.Count("TriggerEnter:c"), 1);
    EXPECT_EQ(log.Count("CollisionEnter:c"), 0);
    EXPECT_GT(eng.Find("ball")->transform().position().x, 2.0F);
}

// A circle cannot stretch into an ellipse, so the radius takes the larger scale: 0.5 * 3 = 1.5,
// even along x where the scale is 1.
TEST_F(StaticCollidersTest, ScaledCircleUsesTheLargerAxis) {
    engine::GameObject& o = Circle("c", {0, 0}, 0.5F);
    o.transform().SetLocalScale({1, 3, 1});
    EXPECT_EQ(physics.OverlapPointAll({1.4F, 0}).size(), 1U);
    EXPECT_TRUE(physics.OverlapPointAll({1.6F, 0}).empty());
}

}  // namespace
}  // namespace physics_test
