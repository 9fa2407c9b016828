// The segment-against-box test the static grid and the body colliders' bounds both filter rays by.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/StaticShape.hpp"

namespace engine {
namespace {

// One row of the table. t0 and t1 are fractions of d, not distances, and are compared only when
// meets is true. For ThroughTheMiddle, x runs from -3 over 6 units, so it enters at (-1 + 3) / 6 =
// 1/3 and leaves at (1 + 3) / 6 = 2/3. StopsShort is the same line with maxT 0.3, just below 1/3.
struct SegmentCase {
    const char* name;
    Vec2 from;
    Vec2 d;
    float maxT;
    bool meets;
    float t0;
    float t1;
};

// The box is (-1, -1)..(1, 1) throughout.
const SegmentCase kCases[] = {
    {"ThroughTheMiddle", {-3, 0}, {6, 0}, 1.0F, true, 1.0F / 3.0F, 2.0F / 3.0F},
    {"StartsInside", {0, 0}, {4, 0}, 1.0F, true, 0.0F, 0.25F},
    {"StopsShort", {-3, 0}, {6, 0}, 0.3F, false, 0, 0},
    {"PointsAway", {-3, 0}, {-6, 0}, 1.0F, false, 0, 0},
    {"ParallelOutside", {-3, 2}, {6, 0}, 1.0F, false, 0, 0},
    {"ParallelOnTheEdge", {-3, 1}, {6, 0}, 1.0F, true, 1.0F / 3.0F, 2.0F / 3.0F},
    {"TouchesACorner", {0, 2}, {2, -2}, 1.0F, true, 0.5F, 0.5F},
    {"PassesACorner", {0, 2.1F}, {2.1F, -2}, 1.0F, false, 0, 0},
    {"Diagonal", {-2, -2}, {4, 4}, 1.0F, true, 0.25F, 0.75F},
};

class SegmentBox : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentBox, MeetsTheBoxOverThePartInside) {
    const SegmentCase& c = GetParam();
    // Start outside the expected range, so a result that was never written fails the comparison.
    float t0 = -1.0F;
    float t1 = -1.0F;
    ASSERT_EQ(SegmentMeetsBox(c.from, c.d, c.maxT, {-1, -1}, {1, 1}, t0, t1), c.meets);
    if (!c.meets) return;
    EXPECT_NEAR(t0, c.t0, 1e-6F);
    EXPECT_NEAR(t1, c.t1, 1e-6F);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SegmentBox, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine
