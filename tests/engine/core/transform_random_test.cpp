/*
 * Checks the transform hierarchy and the seeded random generator. The transform tests build small
 * parent and child trees in an Engine and compare world and local values, which must stay
 * consistent through rotation, scale and reparenting. The random tests need no engine: they build
 * Random directly from a seed and compare sequences and range ends.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.hpp"

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4F);
    EXPECT_NEAR(a.y, b.y, 1e-4F);
    EXPECT_NEAR(a.z, b.z, 1e-4F);
}

TEST(Transform, WorldPositionThroughRotatedScaledParent) {
    Engine eng;
    auto& parent = eng.CreateObject("p");
    parent.transform().SetPosition({1, 1, 0});
    parent.transform().SetLocalRotation(90.0F);
    parent.transform().SetLocalScale({2, 2, 1});
    auto& child = eng.CreateObject("c", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // Local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the parent to
    // (1, 3).
    ExpectNear(child.transform().position(), {1, 3, 0});
    EXPECT_FLOAT_EQ(child.transform().rotation(), 90.0F);

    child.transform().SetPosition({-1, 1, 0});
    // The way back: (-1, 1) less the parent's (1, 1) is (-2, 0), turned back to (0, 2) and halved
    // to (0, 1).
    ExpectNear(child.transform().localPosition(), {0, 1, 0});
    ExpectNear(child.transform().InverseTransformPoint(child.transform().position()), {0, 0, 0});
}

TEST(Transform, ReparentKeepsWorldOrLocalAndRefusesCycles) {
    Engine eng;
    auto& a = eng.CreateObject("a");
    a.transform().SetPosition({10, 0, 0});
    auto& b = eng.CreateObject("b");
    b.transform().SetPosition({3, 4, 0});

    // With true the world position stays and the local one is recomputed: 3 - 10 = -7. With false,
    // below, the local numbers stay and the world position changes.
    b.transform().SetParent(&a.transform(), true);
    ExpectNear(b.transform().position(), {3, 4, 0});
    ExpectNear(b.transform().localPosition(), {-7, 4, 0});
    b.transform().SetParent(nullptr, false);
    ExpectNear(b.transform().position(), {-7, 4, 0});

    b.transform().SetParent(&a.transform(), false);
    eng.log().StartCapture();
    // b is already a child of a, so this would close a loop; the call leaves a without a parent
    // and logs the refusal.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(eng.log().Contains("SetParent refused"));
}

TEST(Transform, ReparentUnderInactiveParentDeactivates) {
    Engine eng;
    auto& off = eng.CreateObject("off");
    off.SetActive(false);
    auto& obj = eng.CreateObject("obj");
    obj.transform().SetParent(&off.transform());
    // The object's own active flag was not touched, so leaving the inactive parent is enough to
    // make it active again.
    EXPECT_FALSE(obj.activeInHierarchy());
    obj.transform().SetParent(nullptr);
    EXPECT_TRUE(obj.activeInHierarchy());
}

TEST(Random, SameSeedSameSequenceAndRangeEnds) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));

    Random r(7);
    std::set<int> seen;
    // So many draws that each of the three possible values is practically certain to turn up.
    for (int i = 0; i < 20000; ++i) {
        const int v = r.Range(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);  // the upper end is excluded
        seen.insert(v);
        const float f = r.Range(1.0F, 2.0F);
        EXPECT_GE(f, 1.0F);
        EXPECT_LE(f, 2.0F);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // An empty or reversed integer range gives its lower argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);
}

}  // namespace
}  // namespace engine
