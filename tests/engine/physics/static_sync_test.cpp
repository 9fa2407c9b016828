// Static colliders follow exactly the transforms that changed: deep parents, re-parenting, parents
// moved by a body, and many statics sharing simulation bodies.
#include <functional>

#include "engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

using engine::Vec2;

class StaticSyncTest : public PhysicsTest {
protected:
    std::vector<std::string> At(Vec2 p) { return Names(physics.OverlapPointAll(p)); }
    std::vector<std::string> RayUp(float x) { return Names(physics.RaycastAll({x, -50}, {0, 1}, 100)); }
};

TEST_F(StaticSyncTest, QueriesFollowEveryKindOfTransformChange) {
    engine::GameObject& top = eng.CreateObject("top");
    engine::GameObject& mid = eng.CreateObject("mid", &top.transform());
    Box("deep", {1, 0}, {0.5F, 0.5F}, 0, &mid.transform());
    engine::GameObject& other = eng.CreateObject("other");
    Box("elsewhere", {20, 0}, {0.5F, 0.5F});
    const std::vector<std::string> deep{"deep"};
    EXPECT_EQ(RayUp(1), deep);

    struct Case {
        const char* what;
        std::function<void()> change;
        Vec2 now;
    };
    const std::vector<Case> cases = {
        {"an unrelated object moves",
         [&] {
             other.transform().SetLocalPosition({5, 5});
         },
         {1, 0}},
        {"the grandparent moves",
         [&] {
             top.transform().SetLocalPosition({0, 3});
         },
         {1, 3}},
        {"the parent turns", [&] { mid.transform().SetLocalRotation(90.0F); }, {0, 4}},
        {"the grandparent scales",
         [&] {
             top.transform().SetLocalScale({2, 2, 1});
         },
         {0, 5}},
        {"moved to a root", [&] { eng.Find("top/mid/deep")->transform().SetParent(nullptr); }, {0, 5}},
        // Keeping its local pose (0, 5) under the parent at (5, 5).
        {"moved under another parent",
         [&] { eng.Find("deep")->transform().SetParent(&other.transform(), false); },
         {5, 10}},
        {"the new parent moves",
         [&] {
             other.transform().SetLocalPosition({-3, 1});
         },
         {-3, 6}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(At(c.now), deep) << c.what;
        EXPECT_EQ(RayUp(c.now.x), deep) << c.what;
        const engine::RaycastHit2D first = physics.Raycast({c.now.x, -50}, {0, 1}, 100);
        EXPECT_TRUE(first && first.collider->name() == "deep") << c.what;
    }
    EXPECT_EQ(At({20, 0}), std::vector<std::string>{"elsewhere"});
}

TEST_F(StaticSyncTest, ChildOfAFallingBodyIsFoundWhereTheBodyTookIt) {
    engine::GameObject& ball = Circle("ball", {0, 10}, 0.3F);
    ball.AddComponent<engine::Rigidbody2D>();
    Box("flag", {0, 1}, {0.2F, 0.2F}, 0, &ball.transform());  // no body of its own: static, follows
    eng.RunFrames(30);
    const Vec2 p = ball.transform().position().xy();
    ASSERT_LT(p.y, 9.0F);
    EXPECT_EQ(At({p.x, p.y + 1}), std::vector<std::string>{"flag"});
    EXPECT_TRUE(At({0, 11}).empty());
}

TEST_F(StaticSyncTest, ManyStaticsKeepTheirContactsWhileMoving) {
    // More statics than one shared simulation body holds, so the trigger lives among many.
    engine::GameObject& field = eng.CreateObject("field");
    for (int i = 0; i < 200; ++i)
        Box("cell" + std::to_string(i), {static_cast<float>(i) * 2.0F + 10.0F, 0}, {1, 1}, 0, &field.transform());
    engine::GameObject& gate = Box("gate", {0, 0}, {2, 2}, 0, &field.transform());
    gate.GetComponent<engine::Collider2D>()->SetIsTrigger(true);
    auto& log = Shot("ball", {0, 0}, {0, 0}, false).AddComponent<ContactLog>();
    eng.RunFrames(3);
    ASSERT_EQ(log.Count("TriggerEnter:gate"), 1);

    // Small moves of the whole field keep the ball inside the gate: no new enter, no exit.
    for (int i = 0; i < 10; ++i) {
        field.transform().SetLocalPosition({static_cast<float>(i) * 0.05F, 0});
        eng.Step();
    }
    EXPECT_EQ(log.Count("TriggerEnter:gate"), 1);
    EXPECT_EQ(log.Count("TriggerExit:gate"), 0);
    EXPECT_GT(log.Count("TriggerStay:gate"), 5);

    // Moved away, the gate reports the exit; removing cells on the way changes nothing for it.
    for (int i = 0; i < 50; ++i)
        eng.Find("field/cell" + std::to_string(i * 2))->GetComponent<engine::Collider2D>()->SetEnabled(false);
    field.transform().SetLocalPosition({0, 10});
    eng.RunFrames(2);
    EXPECT_EQ(log.Count("TriggerExit:gate"), 1);
    EXPECT_EQ(physics.bodyCount(), 200 - 50 + 1 + 1);  // one per static collider, one per body
    EXPECT_EQ(Names(physics.OverlapPointAll({12, 10})), std::vector<std::string>{"cell1"});
    EXPECT_TRUE(physics.OverlapPointAll({10, 10}).empty());
}

TEST_F(StaticSyncTest, AStaticCreepingInSmallStepsMeetsAndLeavesAWaitingBodyOnTime) {
    // Steps below and above the margin Box2D keeps around a shape: a moved shape that still fits
    // its tree entry is not re-fitted, so many small moves must still add up to a contact.
    struct Case {
        float step;
        int neighbours;  // other statics sharing the simulation body
    };
    for (const Case c : {Case{0.02F, 0}, Case{0.045F, 70}, Case{0.09F, 0}, Case{0.3F, 10}}) {
        SCOPED_TRACE("step " + std::to_string(c.step) + ", neighbours " + std::to_string(c.neighbours));
        engine::Engine local;
        engine::GameObject& field = local.CreateObject("field");
        for (int i = 0; i < c.neighbours; ++i) {
            engine::GameObject& n = local.CreateObject("n" + std::to_string(i), &field.transform());
            n.transform().SetLocalPosition({static_cast<float>(i) * 1.5F - 50.0F, -20.0F});
            n.AddComponent<engine::BoxCollider2D>().SetSize({1, 1});
        }
        engine::GameObject& cell = local.CreateObject("cell", &field.transform());
        auto& box = cell.AddComponent<engine::BoxCollider2D>();
        box.SetSize({1, 1});
        box.SetIsTrigger(true);
        // A slow body stays awake; it waits at x = 2, its circle reaching down to x = 1.7.
        engine::GameObject& shot = local.CreateObject("shot");
        shot.transform().SetLocalPosition({2, 0});
        shot.AddComponent<engine::CircleCollider2D>().SetRadius(0.3F);
        auto& rb = shot.AddComponent<engine::Rigidbody2D>();
        rb.SetGravityScale(0.0F);
        rb.SetVelocity({0, 0.05F});
        auto& log = shot.AddComponent<ContactLog>();
        local.Step();

        // The box (half 0.5, skin 0.01) reaches the circle once its centre passes 1.19: the enter
        // comes then, never before.
        int entered = -1;
        float x = 0.0F;
        for (int k = 1; x < 2.5F; ++k) {
            x = static_cast<float>(k) * c.step;
            cell.transform().SetLocalPosition({x, 0});
            local.Step();
            if (entered < 0 && log.Count("TriggerEnter:cell") > 0) entered = k;
            if (entered < 0) {
                EXPECT_LT(x, 1.19F + c.step + 1e-3F);  // a new pair may be found a step late
            }
        }
        ASSERT_GT(entered, 0);
        EXPECT_GE(static_cast<float>(entered) * c.step, 1.19F - 1e-3F);
        EXPECT_EQ(log.Count("TriggerEnter:cell"), 1);

        // And back the same way: the exit comes once they part.
        int left = -1;
        for (int k = 1; x > 0.0F; ++k) {
            x = 2.5F - static_cast<float>(k) * c.step;
            cell.transform().SetLocalPosition({x, 0});
            local.Step();
            if (left < 0 && log.Count("TriggerExit:cell") > 0) left = k;
            if (left < 0) {
                EXPECT_GT(x, 1.19F - c.step - 1e-3F);
            }
        }
        ASSERT_GT(left, 0);
        EXPECT_LE(2.5F - static_cast<float>(left) * c.step, 1.19F + 1e-3F);
        EXPECT_EQ(log.Count("TriggerExit:cell"), 1);
    }
}

}  // namespace
}  // namespace physics_test
