// The top line's height follows the camera's size; its two points span the screen at that height.
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "game/playfield/RemainLine.hpp"

namespace bobblimo::testing {
namespace {

// Each case builds a bare engine with a tagged main camera and a RemainLine that starts at y 4.0,
// runs one frame, then compares the object's height and both line points with the expected y. The
// camera gets its size before the line's component is added, so the size is in place whenever the
// line first reads it.
struct RemainCase {
    const char* name;
    float orthographicSize;
    float expectedY;
};

class RemainLineHeight : public ::testing::TestWithParam<RemainCase> {};

TEST_P(RemainLineHeight, SitsWhereTheCameraSizeWantsIt) {
    const RemainCase c = GetParam();
    engine::Engine engine;
    engine::GameObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().orthographicSize = c.orthographicSize;
    engine::GameObject& line = engine.CreateObject("RemainLine");
    // Size 6.8 expects exactly this start height, so that case shows the line left where it was,
    // while sizes 5 and 6 move it to 5.8 and 6.7.
    line.transform().SetPosition({1.0F, 4.0F, 0.0F});
    auto& remain = line.AddComponent<RemainLine>();
    engine.Step();
    EXPECT_FLOAT_EQ(line.transform().position().y, c.expectedY);
    EXPECT_EQ(remain.points[0], (engine::Vec3{-8.0F, c.expectedY, 0.0F}));
    EXPECT_EQ(remain.points[1], (engine::Vec3{8.0F, c.expectedY, 0.0F}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RemainLineHeight,
                         ::testing::Values(RemainCase{"Five", 5.0F, 5.8F}, RemainCase{"Six", 6.0F, 6.7F},
                                           RemainCase{"Other", 6.8F, 4.0F}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bobblimo::testing
