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

}  // namespace
}  // namespace physics_test
