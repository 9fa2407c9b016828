/*
 * Checks which contact callbacks objects receive, in what order and with what data, as colliders
 * meet, change layer or vanish. Each test places colliders, attaches components that record or
 * react, runs some frames and then reads the record. Recorders are attached before the frames run,
 * since a callback is delivered once and is not replayed. Trigger pairs report the other collider,
 * while solid pairs report a Collision2D seen from the receiver's side. The later tests change the
 * world, or throw, from inside a callback.
 */
#include <algorithm>
#include <stdexcept>

#include "engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

using engine::Vec2;

// Three distinct layers, none of them the makers' default 0, so ignoring one pair leaves the
// others untouched.
constexpr int kCellLayer = 10;
constexpr int kBubbleLayer = 9;
constexpr int kShotLayer = 8;

class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, FlyingCircleEntersStaticBoxesAndCirclesOnOtherLayers) {
    Box("cell", {0, 3}, {0.67F, 0.58F}, kCellLayer).GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    Circle("bubble", {0, 6}, 0.3F, kBubbleLayer);
    auto& cellLog = eng.Find("cell")->AddComponent<ContactLog>();
    // The shot touches the cell from y = 2.41 to 3.59 (half height 0.29 plus radius 0.3). At 10
    // units per second that is about six steps of 0.02, which leaves room for stay calls.
    engine::GameObject& shot = Shot("shot", {0, 0}, {0, 10}, true, kShotLayer);
    auto& shotLog = shot.AddComponent<ContactLog>();

    eng.RunFrames(60);

    EXPECT_EQ(shotLog.Count("TriggerEnter:cell"), 1);
    // The bubble is not a trigger: one trigger in the pair is enough for trigger callbacks.
    EXPECT_EQ(shotLog.Count("TriggerEnter:bubble"), 1);
    EXPECT_EQ(shotLog.Count("TriggerExit:cell"), 1);
    EXPECT_EQ(cellLog.Count("TriggerEnter:shot"), 1);
    EXPECT_GT(shotLog.Count("TriggerStay:cell"), 0);
    // Enter comes before any stay of the same pair.
    const auto enter = std::find(shotLog.calls.begin(), shotLog.calls.end(), "TriggerEnter:cell");
    const auto stay = std::find(shotLog.calls.begin(), shotLog.calls.end(), "TriggerStay:cell");
    EXPECT_LT(enter, stay);
}

TEST_F(ContactsTest, IgnoredLayerPairGivesNoContactButOthersStill) {
    physics.IgnoreLayerCollision(kShotLayer, kCellLayer);
    // Asked with the layers swapped, since the ignore setting has no direction.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(kCellLayer, kShotLayer));
    Box("cell", {0, 3}, {0.67F, 0.58F}, kCellLayer).GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    Circle("bubble", {0, 6}, 0.3F, kBubbleLayer);
    auto& shotLog = Shot("shot", {0, 0}, {0, 10}, true, kShotLayer).AddComponent<ContactLog>();

    eng.RunFrames(60);

    EXPECT_EQ(shotLog.Count("TriggerEnter:cell"), 0);
    EXPECT_EQ(shotLog.Count("TriggerEnter:bubble"), 1);
}

TEST_F(ContactsTest, LayerChangeAndMatrixChangeApplyWhileOverlapping) {
    physics.IgnoreLayerCollision(kShotLayer, kCellLayer);
    Box("cell", {0, 0}, {2, 2}, kCellLayer).GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    // The shot rests inside the cell from the start, so a contact can begin or end only through a
    // layer or matrix change.
    engine::GameObject& shot = Shot("shot", {0, 0}, {0, 0}, true, kShotLayer);
    auto& log = shot.AddComponent<ContactLog>();
    eng.RunFrames(3);
    EXPECT_EQ(log.Count("TriggerEnter:cell"), 0);

    // This layer is not ignored with the cell's, so Enter arrives although nothing moved.
    shot.SetLayer(kBubbleLayer);
    eng.RunFrames(3);
    EXPECT_EQ(log.Count("TriggerEnter:cell"), 1);

    // Ignoring the pair in mid-contact must end it with an Exit, not silently.
    physics.IgnoreLayerCollision(kBubbleLayer, kCellLayer);
    eng.RunFrames(3);
    EXPECT_EQ(log.Count("TriggerExit:cell"), 1);
}

TEST_F(ContactsTest, CollisionEnterReachesBothObjectsWithOppositeNormals) {
    engine::GameObject& wall = Box("wall", {3, 0}, {1, 4});
    auto& wallLog = wall.AddComponent<ContactLog>();
    // Unobstructed, the ball would reach about x = 4 in 30 frames. The wall's face is at 2.5 and
    // the radius is 0.3, so it should stop near 2.2.
    auto& ballLog = Shot("ball", {0, 0}, {8, 0}, false).AddComponent<ContactLog>();

    eng.RunFrames(30);

    // Fatal checks, because front() below needs a recorded collision.
    ASSERT_EQ(ballLog.Count("CollisionEnter:wall"), 1);
    ASSERT_EQ(wallLog.Count("CollisionEnter:ball"), 1);
    const engine::Collision2D& onBall = ballLog.collisions.front();
    const engine::Collision2D& onWall = wallLog.collisions.front();
    // `collider` is the other party and `otherCollider` the receiver's own; the bodies follow the
    // same rule, and the wall has none.
    EXPECT_EQ(onBall.collider->name(), "wall");
    EXPECT_EQ(onBall.otherCollider->name(), "ball");
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_NE(onBall.otherRigidbody, nullptr);
    ASSERT_GT(onBall.contactCount(), 0);
    ASSERT_GT(onWall.contactCount(), 0);
    // The ball is pushed back (-x), the wall forward (+x).
    EXPECT_LT(onBall.contacts[0].normal.x, -0.9F);
    EXPECT_GT(onWall.contacts[0].normal.x, 0.9F);
    // The other side's velocity minus the receiver's, 0 - 8, as it was before the impact stopped
    // the ball.
    EXPECT_NEAR(onBall.relativeVelocity.x, -8.0F, 0.5F);
    EXPECT_NEAR(onBall.contacts[0].point.x, 2.5F, 0.05F);
    // The solid wall stops the ball.
    EXPECT_LT(eng.Find("ball")->transform().position().x, 2.3F);
}

TEST_F(ContactsTest, OnlyEnabledComponentsOnActiveObjectsHearContacts) {
    Box("cell", {0, 0}, {2, 2}).GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    engine::GameObject& shot = Shot("shot", {0, 0}, {0, 0}, true);
    auto& on = shot.AddComponent<ContactLog>();
    // Two logs on the same object differ only in being enabled, so the silence of one is due to
    // that flag.
    auto& off = shot.AddComponent<ContactLog>();
    off.SetEnabled(false);
    eng.RunFrames(2);
    EXPECT_EQ(on.Count("TriggerEnter:cell"), 1);
    EXPECT_TRUE(off.calls.empty());
}

/// Destroys the other object and its own on every trigger it gets.
class DestroyOnEnter : public engine::Component {
public:
    explicit DestroyOnEnter(int& enters) : enters_(&enters) {}
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        // Counts through a pointer into the test, since this component is destroyed and could not
        // be asked afterwards.
        ++*enters_;
        // Destroy is deferred, so both objects outlive this call and further callbacks of the same
        // step can still arrive.
        engine().Destroy(other.gameObject());
        engine().Destroy(gameObject());
    }

private:
    int* enters_;
};

/// Switches its own collider off on the first trigger.
class DisableOnEnter : public engine::Component {
public:
    int enters = 0;
    void OnTriggerEnter2D(engine::Collider2D& /*other*/) override {
        ++enters;
        // Asking for the base type finds the collider whatever its shape.
        gameObject().GetComponent<engine::Collider2D>()->SetEnabled(false);
    }
};

TEST_F(ContactsTest, CallbacksMayDestroyObjectsAndDisableColliders) {
    for (int i = 0; i < 3; ++i)
        Box("cell" + std::to_string(i), {static_cast<float>(i) * 0.2F, 0}, {1, 1})
            .GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    physics.IgnoreLayerCollision(1, 2);  // the two shots leave each other alone
    int destroyerEnters = 0;
    // The cells lie at x = 0, 0.2 and 0.4 and are one unit wide, so both shots overlap all three
    // from the first step.
    engine::GameObject& a = Shot("a", {0.2F, 0}, {0, 0}, true, 1);
    a.AddComponent<DestroyOnEnter>(destroyerEnters);
    engine::GameObject& b = Shot("b", {0.2F, 0.1F}, {0, 0}, true, 2);
    auto& disabler = b.AddComponent<DisableOnEnter>();
    // Turns false once the object is gone, whereas the plain reference `a` must not be used after
    // the frames.
    engine::Ref<engine::GameObject> aRef(a);

    eng.RunFrames(5);

    EXPECT_FALSE(aRef);
    EXPECT_EQ(destroyerEnters, 3);  // every cell it touched in that step, though all were doomed
    // Unlike a deferred Destroy, disabling works at once: the two other cells no longer reach b.
    EXPECT_EQ(disabler.enters, 1);
    // The mask holds layer 0 alone, the cells' layer, so this checks that they were destroyed.
    EXPECT_TRUE(physics.OverlapCircleAll({0.2F, 0}, 2.0F, 1 << 0).empty());
    EXPECT_TRUE(physics.OverlapCircleAll({0.2F, 0}, 2.0F).empty());  // b's collider is off too
}

TEST_F(ContactsTest, HookExceptionIsLoggedAndOthersStillCalled) {
    class Thrower : public engine::Component {
    public:
        void OnTriggerEnter2D(engine::Collider2D& /*other*/) override { throw std::runtime_error("boom"); }
    };
    // Capture has to be on before the frames run, or the logged message could not be searched for.
    eng.log().StartCapture();
    Box("cell", {0, 0}, {2, 2}).GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    engine::GameObject& shot = Shot("shot", {0, 0}, {0, 0}, true);
    // Added ahead of the log, so that the test covers a throw followed by another receiver on the
    // same object.
    shot.AddComponent<Thrower>();
    auto& log = shot.AddComponent<ContactLog>();
    eng.RunFrames(2);
    EXPECT_EQ(log.Count("TriggerEnter:cell"), 1);
    EXPECT_TRUE(eng.log().Contains("boom"));
}

}  // namespace
}  // namespace physics_test
