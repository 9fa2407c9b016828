/*
 * Checks what rays, lines, circle and point overlaps find, and how layer masks and names narrow
 * the result. Most ray tests share a column of colliders above the origin whose faces lie at round
 * distances, so expected hits can be worked out by hand. Queries are run without a step after most
 * changes, because they must see moved, resized, disabled or re-enabled colliders at once. Ray
 * results are compared in order of distance, overlap results as sets.
 */
#include <cmath>

#include "engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

using engine::Vec2;

class QueriesTest : public PhysicsTest {
protected:
    // A column of things above the origin, deliberately created out of distance order.
    void SetUpColumn() {
        // Seen from the origin the faces lie at y = 2.5 (near), 5.5 (mid) and 8.5 (far). "aside"
        // shares layer 3 with "far" but sits off the axis, so a layer 3 ray up the column must
        // still find one hit.
        Box("far", {0, 9}, {1, 1}, 3);
        Circle("near", {0, 3}, 0.5F, 4);
        Box("mid", {0, 6}, {1, 1}, 5).GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        Box("aside", {4, 6}, {1, 1}, 3);
    }
};

TEST_F(QueriesTest, RaycastAllIsSortedByDistanceWithPointsAndNormals) {
    SetUpColumn();
    const auto hits = physics.RaycastAll({0, 0}, {0, 1}, 100.0F);
    // "mid" is a trigger and is reported like the solid ones.
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"near", "mid", "far"}));
    EXPECT_NEAR(hits[0].point.y, 2.5F, 1e-4F);
    EXPECT_NEAR(hits[0].distance, 2.5F, 1e-4F);
    // The fraction is distance over ray length: 2.5 / 100.
    EXPECT_NEAR(hits[0].fraction, 0.025F, 1e-5F);
    EXPECT_NEAR(hits[1].point.y, 5.5F, 1e-4F);
    EXPECT_NEAR(hits[2].distance, 8.5F, 1e-4F);
    for (const auto& h : hits) EXPECT_NEAR(h.normal.y, -1.0F, 1e-4F);
}

TEST_F(QueriesTest, MasksAndDistanceLimitWhatRaysFind) {
    SetUpColumn();
    struct Case {
        const char* what;
        float distance;
        int mask;
        std::vector<std::string> expected;
    };
    // A length of 5.4 ends just short of mid's face at 5.5. The endless ray must work as a length
    // too, and a mask of 0 matches no layer.
    const std::vector<Case> cases = {
        {"all layers", 100, engine::PhysicsWorld::kAllLayers, {"near", "mid", "far"}},
        {"layer 3 only", 100, 1 << 3, {"far"}},
        {"layers 4 and 5", 100, (1 << 4) | (1 << 5), {"near", "mid"}},
        {"too short for mid", 5.4F, engine::PhysicsWorld::kAllLayers, {"near"}},
        {"endless", std::numeric_limits<float>::infinity(), 1 << 3, {"far"}},
        {"empty mask", 100, 0, {}},
    };
    // The case's label is printed on failure, since the loop shares one source line.
    for (const Case& c : cases) EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {0, 1}, c.distance, c.mask)), c.expected) << c.what;
}

TEST_F(QueriesTest, RaycastGivesTheNearestHitOrAFalseOne) {
    SetUpColumn();
    const engine::RaycastHit2D first = physics.Raycast({0, 0}, {0, 2});  // direction need not be unit length
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->name(), "near");
    // The distance is in world units: the direction's length of 2 does not halve it.
    EXPECT_NEAR(first.distance, 2.5F, 1e-4F);
    EXPECT_EQ(physics.Raycast({0, 0}, {0, 1}, 100.0F, 1 << 3).collider->name(), "far");
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, -1}, 100.0F));
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, 0}, 100.0F));  // no direction: nothing
}

TEST_F(QueriesTest, LinecastAllStopsAtTheEndPoint) {
    SetUpColumn();
    // The end at y = 7 lies past mid, which ends at 6.5, and before far, which begins at 8.5.
    EXPECT_EQ(Names(physics.LinecastAll({0, 0}, {0, 7})), (std::vector<std::string>{"near", "mid"}));
    // The same column from above: order follows the start point, not the order of creation.
    EXPECT_EQ(Names(physics.LinecastAll({0, 12}, {0, 0})), (std::vector<std::string>{"far", "mid", "near"}));
    // This line also crosses "mid", which the mask leaves out. The face of "aside" is at x = 3.5,
    // so the distance from -4 is 7.5.
    const auto diagonal = physics.LinecastAll({-4, 6}, {8, 6}, 1 << 3);
    EXPECT_EQ(Names(diagonal), (std::vector<std::string>{"aside"}));
    EXPECT_NEAR(diagonal[0].distance, 7.5F, 1e-4F);
    EXPECT_NEAR(diagonal[0].normal.x, -1.0F, 1e-4F);
    EXPECT_EQ(physics.Linecast({0, 0}, {0, 7}).collider->name(), "near");
}

TEST_F(QueriesTest, RayStartingInsideAColliderHitsItAtZero) {
    SetUpColumn();
    const auto hits = physics.RaycastAll({0, 3}, {0, 1}, 100.0F);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"near", "mid", "far"}));
    // A start inside counts as a hit with no distance travelled, so it sorts first.
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0F);
    // Drops the collider that contains the start point and leaves those further along.
    physics.SetQueriesStartInColliders(false);
    EXPECT_EQ(Names(physics.RaycastAll({0, 3}, {0, 1}, 100.0F)), (std::vector<std::string>{"mid", "far"}));
}

TEST_F(QueriesTest, OverlapCircleAllUsesTheExactShapesAndMask) {
    Circle("c", {0, 0}, 0.5F, 1);
    Box("b", {2, 0}, {1, 1}, 2);
    // Turned by 45 degrees the unit box is a diamond that reaches about 0.707 along the axes.
    Box("rotated", {0, 3}, {1, 1}, 2).transform().SetLocalRotation(45.0F);
    struct Case {
        Vec2 center;
        float radius;
        int mask;
        std::vector<std::string> expected;
    };
    // For the corner case, the circle's centre is 1.35 away with radii adding to 1.0, and the box
    // corner at (1.5, 0.5) is 0.64 away with radius 0.5. For the diamond, the point offset by
    // (0.6, 0.6) lies 0.849 - 0.5 = 0.349 outside the slanted edge, so a radius of 0.1 misses.
    const std::vector<Case> cases = {
        {{0.85F, 0}, 0.4F, -1, {"c"}},       // centres 0.85 apart, radii add to 0.9
        {{1.0F, 0.9F}, 0.5F, -1, {}},        // near both bounding boxes' corners, touches neither
        {{1.1F, 0}, 0.65F, -1, {"c", "b"}},  // spans the gap between them
        {{1.1F, 0}, 0.65F, 1 << 2, {"b"}},
        // Within the rotated box's bounding square but outside the diamond.
        {{0.6F, 3.6F}, 0.1F, -1, {}},
        {{0.0F, 3.6F}, 0.1F, -1, {"rotated"}},
    };
    for (const Case& c : cases) {
        auto names = Names(physics.OverlapCircleAll(c.center, c.radius, c.mask));
        // Both lists are sorted because the test expects no particular order from an overlap
        // query.
        std::sort(names.begin(), names.end());
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << c.center.x << "," << c.center.y << " r" << c.radius;
    }
    EXPECT_NE(physics.OverlapCircle({0, 0}, 0.1F), nullptr);
    EXPECT_EQ(physics.OverlapCircle({0, 10}, 0.1F), nullptr);
}

TEST_F(QueriesTest, QueriesSeeMovesBeforeTheNextStep) {
    engine::GameObject& o = Box("o", {0, 0}, {1, 1});
    EXPECT_EQ(physics.OverlapPointAll({0, 0}).size(), 1U);
    o.transform().SetPosition({5, 5, 0});
    EXPECT_TRUE(physics.OverlapPointAll({0, 0}).empty());
    EXPECT_EQ(Names(physics.OverlapPointAll({5, 5})), std::vector<std::string>{"o"});
    o.GetComponent<engine::BoxCollider2D>()->SetSize({4, 1});
    // x = 6.8 is inside the new half width of 2 around 5 but outside the old 0.5, so the resize
    // was picked up.
    EXPECT_EQ(physics.OverlapPointAll({6.8F, 5}).size(), 1U);
}

TEST_F(QueriesTest, DisabledInactiveAndDestroyedCollidersAreNotFound) {
    engine::GameObject& disabled = Box("disabled", {0, 2}, {1, 1});
    engine::GameObject& inactive = Box("inactive", {0, 4}, {1, 1});
    engine::GameObject& doomed = Box("doomed", {0, 6}, {1, 1});
    Box("kept", {0, 8}, {1, 1});
    disabled.GetComponent<engine::Collider2D>()->SetEnabled(false);
    inactive.SetActive(false);
    eng.Destroy(doomed);
    // Destroy is deferred: still there during this frame.
    EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {0, 1}, 20)), (std::vector<std::string>{"doomed", "kept"}));
    // Taken after the disabling and deactivating, so the drop of one below is the doomed box
    // alone.
    const int bodiesBefore = physics.bodyCount();
    eng.Step();
    EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {0, 1}, 20)), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(physics.bodyCount(), bodiesBefore - 1);

    // Colliders that come back are found again without a step.
    disabled.GetComponent<engine::Collider2D>()->SetEnabled(true);
    inactive.SetActive(true);
    EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {0, 1}, 20)), (std::vector<std::string>{"disabled", "inactive", "kept"}));
}

TEST_F(QueriesTest, LayerNamesAndMasks) {
    physics.SetLayerName(9, "Bubble");
    physics.SetLayerName(10, "Cell");
    EXPECT_EQ(physics.NameToLayer("Bubble"), 9);
    EXPECT_EQ(physics.NameToLayer("Nope"), -1);
    // The empty string is also what LayerToName returns for 40, so it must not lead back to a
    // layer number.
    EXPECT_EQ(physics.NameToLayer(""), -1);
    EXPECT_EQ(physics.LayerToName(10), "Cell");
    EXPECT_EQ(physics.LayerToName(0), "Default");
    EXPECT_EQ(physics.LayerToName(40), "");
    EXPECT_EQ(physics.GetMask("Bubble", "Cell"), (1 << 9) | (1 << 10));
    // An unknown name adds no bit and does not spoil the rest: 1 << 9 = 512 remains.
    EXPECT_EQ(physics.GetMask("Bubble", std::string("Nope")), 1 << 9);
    physics.SetLayerName(99, "bad");  // logged, ignored
    Box("onCell", {0, 0}, {1, 1}, 10);
    Box("onBubble", {0, 2}, {1, 1}, 9);
    // "onBubble" lies on the same ray at y = 2, so only the mask keeps it out.
    EXPECT_EQ(Names(physics.RaycastAll({0, -2}, {0, 1}, 10, physics.GetMask("Cell"))), std::vector<std::string>{"onCell"});
}

}  // namespace
}  // namespace physics_test
