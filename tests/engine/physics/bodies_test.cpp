/*
 * Checks how rigid bodies, colliders and transforms stay in step in the 2D physics world. Tests
 * build circles and boxes through the fixture, advance the engine, then compare transforms and
 * velocities with hand-worked values, or ask point queries and the body count what the world
 * holds. Bodies move in fixed steps of 0.02 s while frames are shorter, so expected distances are
 * worked out from fixedTime() and not from the number of frames. Destroying takes effect during a
 * later Step(), so tests step before looking at the result.
 */
#include <cmath>

#include "engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

using engine::Vec2;

class BodiesTest : public PhysicsTest {};

TEST_F(BodiesTest, DynamicCircleFallsUnderGravity) {
    engine::GameObject& o = Circle("falling", {0, 10}, 0.3F);
    auto& rb = o.AddComponent<engine::Rigidbody2D>();
    eng.RunFrames(60);  // one second
    // Velocity is updated before position, so the fall runs ahead of the closed form by about half
    // a step's worth: 0.5 × 9.81 × 1 × 0.02 ≈ 0.1 after one second, inside the 0.2 allowed. The
    // velocity itself has no such error, hence its tighter bound.
    const float t = static_cast<float>(eng.time().fixedTime());
    // Semi-implicit Euler lands within a step of the closed form.
    EXPECT_NEAR(o.transform().position().y, 10.0F - 0.5F * 9.81F * t * t, 0.2F);
    EXPECT_NEAR(rb.velocity().y, -9.81F * t, 0.05F);
    EXPECT_NEAR(o.transform().position().x, 0.0F, 1e-5F);
}

TEST_F(BodiesTest, GravityScaleAndFrozenRotation) {
    engine::GameObject& floating = Circle("floating", {0, 0}, 0.3F);
    auto& rb = floating.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(0.0F);
    rb.SetFreezeRotation(true);
    rb.SetAngularVelocity(90.0F);
    eng.RunFrames(30);
    EXPECT_NEAR(floating.transform().position().y, 0.0F, 1e-5F);
    EXPECT_NEAR(floating.transform().rotation(), 0.0F, 1e-4F);

    rb.SetFreezeRotation(false);
    rb.SetAngularVelocity(90.0F);
    eng.RunFrames(60);
    // The first 30 frames, 0.5 s, were spent frozen and are taken off. One fixed step turns the
    // body 90 × 0.02 = 1.8 degrees, so the margin of 8 covers a few steps.
    EXPECT_NEAR(floating.transform().rotation(), 90.0F * static_cast<float>(eng.time().fixedTime() - 0.5), 8.0F);
}

TEST_F(BodiesTest, AddForceLastsOneStep) {
    engine::GameObject& o = Circle("pushed", {0, 0}, 0.3F);
    auto& rb = o.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(0.0F);
    rb.SetMass(2.0F);
    EXPECT_FLOAT_EQ(rb.mass(), 2.0F);
    rb.AddForce({100, 0});
    eng.time().SetTimeScale(1.0F);
    // A frame exactly as long as one fixed step runs the force once: 100 / 2 × 0.02 = 1. Were the
    // force kept, the ten frames that follow would go on raising the velocity.
    eng.Step(eng.time().fixedDeltaTime());
    const float afterOne = rb.velocity().x;
    EXPECT_NEAR(afterOne, 100.0F / 2.0F * 0.02F, 1e-4F);  // a = F/m for one fixed step
    eng.RunFrames(10);
    EXPECT_NEAR(rb.velocity().x, afterOne, 1e-5F);
    rb.AddForce({0, 3}, engine::ForceMode2D::Impulse);
    EXPECT_NEAR(rb.velocity().y, 1.5F, 1e-5F);  // an impulse changes velocity at once
}

TEST_F(BodiesTest, KinematicBodyMovesByVelocityIgnoringGravity) {
    engine::GameObject& o = Box("platform", {0, 0}, {2, 0.2F});
    auto& rb = o.AddComponent<engine::Rigidbody2D>();
    rb.SetIsKinematic(true);
    EXPECT_TRUE(rb.isKinematic());
    rb.SetVelocity({1, 0});
    eng.RunFrames(60);
    EXPECT_NEAR(o.transform().position().x, static_cast<float>(eng.time().fixedTime()), 1e-3F);
    EXPECT_NEAR(o.transform().position().y, 0.0F, 1e-5F);
}

TEST_F(BodiesTest, AddingAndRemovingABodyAtRunTime) {
    engine::GameObject& o = Circle("bubble", {0, 5}, 0.3F);
    auto* circle = o.GetComponent<engine::CircleCollider2D>();
    eng.RunFrames(5);
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    EXPECT_NEAR(o.transform().position().y, 5.0F, 1e-6F);

    auto& rb = o.AddComponent<engine::Rigidbody2D>();
    EXPECT_EQ(circle->attachedRigidbody(), &rb);
    // Counted after the body was added, so an old static body left behind would not show up at
    // once as a difference here; the check after 20 frames shows the count holding steady.
    const int bodies = physics.bodyCount();
    eng.RunFrames(20);
    const float fallen = o.transform().position().y;
    EXPECT_LT(fallen, 4.5F);
    EXPECT_EQ(physics.bodyCount(), bodies);  // the static body gave way to the new one

    eng.Destroy(rb);
    // Once the component is gone the collider stays in the world without a body of its own to move
    // it: it keeps the height it had reached and can still be found there.
    eng.Step();
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    EXPECT_TRUE(circle->inSimulation());
    const float stopped = o.transform().position().y;
    eng.RunFrames(10);
    EXPECT_FLOAT_EQ(o.transform().position().y, stopped);
    EXPECT_EQ(physics.OverlapPointAll({0, stopped}).size(), 1U);

    // A collider added to an object with a body joins that body.
    auto& rb2 = o.AddComponent<engine::Rigidbody2D>();
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    EXPECT_EQ(box.attachedRigidbody(), &rb2);
    EXPECT_EQ(circle->attachedRigidbody(), &rb2);
}

TEST_F(BodiesTest, TeleportingTheTransformMovesTheBody) {
    engine::GameObject& o = Circle("shot", {0, 0}, 0.3F);
    auto& rb = o.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(0.0F);
    rb.SetVelocity({0, 1});
    eng.RunFrames(5);
    o.transform().SetPosition({10, 10, 0});
    EXPECT_EQ(physics.OverlapPointAll({10, 10}).size(), 1U);  // queries sync first
    eng.Step();
    EXPECT_NEAR(o.transform().position().x, 10.0F, 1e-5F);
    // The jump replaces the position but not the velocity, so the body goes on upwards from y =
    // 10.
    EXPECT_GT(o.transform().position().y, 10.0F);
}

TEST_F(BodiesTest, ABodyUnderAFallingBodyIsCarriedAlong) {
    // The child's body joins first, so the parent's write-back moves it after its own.
    engine::GameObject& parent = Circle("parent", {0, 10}, 0.3F);
    engine::GameObject& child = Circle("child", {3, 0}, 0.3F, 0, &parent.transform());
    // Being kinematic, the child does not fall by itself; whatever height it loses comes from its
    // parent. Its position is an offset from the parent, hence the expected p.x + 3 and equal
    // heights.
    child.AddComponent<engine::Rigidbody2D>().SetIsKinematic(true);
    parent.AddComponent<engine::Rigidbody2D>();
    eng.RunFrames(30);
    const Vec2 p = parent.transform().position().xy();
    const Vec2 c = child.transform().position().xy();
    ASSERT_LT(p.y, 9.0F);
    EXPECT_NEAR(c.x, p.x + 3.0F, 1e-4F);
    EXPECT_NEAR(c.y, p.y, 0.01F);  // at most the last step's fall behind
    // Asking the physics world at the transform's place shows that the child's body was moved too,
    // not just its transform.
    EXPECT_EQ(Names(physics.OverlapPointAll(c)), std::vector<std::string>{"child"});
}

TEST_F(BodiesTest, NotSimulatedBodyIsFrozenAndUnseen) {
    engine::GameObject& o = Circle("ghost", {0, 0}, 0.3F);
    auto& rb = o.AddComponent<engine::Rigidbody2D>();
    rb.SetSimulated(false);
    eng.RunFrames(10);
    EXPECT_NEAR(o.transform().position().y, 0.0F, 1e-6F);
    EXPECT_TRUE(physics.OverlapPointAll({0, 0}).empty());
    rb.SetSimulated(true);
    // No step is run in between: switching simulation back on makes the body visible to queries at
    // once.
    EXPECT_EQ(physics.OverlapPointAll({0, 0}).size(), 1U);
}

TEST_F(BodiesTest, DestroyedObjectsLeaveNoBodies) {
    const int empty = physics.bodyCount();
    engine::GameObject& parent = Circle("parent", {0, 0}, 0.3F);
    parent.AddComponent<engine::Rigidbody2D>();
    Box("child", {1, 0}, {1, 1}, 0, &parent.transform());
    Circle("other", {5, 0}, 0.3F);
    // The child has a collider but no Rigidbody2D, and still counts as a body apart from its
    // parent's. Destroying the parent takes the child with it, so only "other" remains above the
    // starting count.
    EXPECT_EQ(physics.bodyCount(), empty + 3);
    eng.Destroy(parent);
    eng.Step();
    EXPECT_EQ(physics.bodyCount(), empty + 1);
}

}  // namespace
}  // namespace physics_test
