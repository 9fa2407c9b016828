/*
 * Checks how a camera maps pixels to world units and back, how its view follows the screen, and
 * which camera counts as the main one. The conversion test runs once for each row of a table, and
 * the others are single scenarios. Every test builds its own Engine, so no camera or screen size
 * carries over between them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"

namespace engine {
namespace {

// One row of the conversion table. The size is half the view's height in world units, so a pixel's
// scale is screen height / (2 * size). The z of the screen point is added to the camera's z: -5
// with a distance of 5 gives world z 0.
struct CameraCase {
    Vec2 screen;
    float size;
    Vec3 cameraPos;
    Vec3 screenPoint;
    Vec3 worldPoint;
};

class CameraConversion : public ::testing::TestWithParam<CameraCase> {};

// The expected point is the camera position plus the pixel offset from the screen centre divided
// by pixels per unit. For a 100 by 200 screen at size 5 that is 20 pixels per unit, so pixel (-20,
// 400) gives (-70 / 20, 300 / 20) = (-3.5, 15).
TEST_P(CameraConversion, MapsScreenToWorldAndBack) {
    const CameraCase& c = GetParam();
    Engine eng;
    eng.SetScreenSize(c.screen);
    GameObject& o = eng.CreateObject("cam");
    o.transform().SetPosition(c.cameraPos);
    Camera& cam = o.AddComponent<Camera>();
    cam.orthographicSize = c.size;

    const Vec3 world = cam.ScreenToWorldPoint(c.screenPoint);
    EXPECT_NEAR(world.x, c.worldPoint.x, 1e-4F);
    EXPECT_NEAR(world.y, c.worldPoint.y, 1e-4F);
    EXPECT_NEAR(world.z, c.worldPoint.z, 1e-4F);

    // The way back starts from the computed point, so it tests that the two conversions are
    // inverses. The x and y tolerance is wider because these are pixels, where a small world error
    // is multiplied by the pixels per unit.
    const Vec3 back = cam.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.screenPoint.x, 1e-3F);
    EXPECT_NEAR(back.y, c.screenPoint.y, 1e-3F);
    EXPECT_NEAR(back.z, c.screenPoint.z, 1e-4F);
}

// Screen origin is the lower-left corner of the game area, y up.
INSTANTIATE_TEST_SUITE_P(Cases, CameraConversion,
                         ::testing::Values(
                             // The screen centre is the camera position; z is the distance in front of the camera.
                             CameraCase{{540, 960}, 5, {0, 0, -10}, {270, 480, 0}, {0, 0, -10}},
                             CameraCase{{540, 960}, 5, {0, 0, -10}, {270, 480, 10}, {0, 0, 0}},
                             // Lower-left and upper-right corners are the view's corners: 10 units high, 5.625 wide.
                             CameraCase{{540, 960}, 5, {0, 0, -10}, {0, 0, 10}, {-2.8125F, -5, 0}},
                             CameraCase{{540, 960}, 5, {0, 0, -10}, {540, 960, 10}, {2.8125F, 5, 0}},
                             // A moved camera moves the whole view.
                             CameraCase{{540, 960}, 5, {3, -2, -10}, {270, 480, 10}, {3, -2, 0}},
                             // A larger size shows more: 96 px per unit at size 5, 60 px at size 8.
                             CameraCase{{540, 960}, 8, {0, 0, -10}, {330, 540, 10}, {1, 1, 0}},
                             // A landscape screen: aspect above one.
                             CameraCase{{1920, 1080}, 6, {1, 1, -5}, {1920, 1080, 5}, {1 + 6.0F * 16 / 9, 7, 0}},
                             // Points off the screen still convert.
                             CameraCase{{100, 200}, 5, {0, 0, -10}, {-20, 400, 0}, {-3.5F, 15, -10}}));

TEST(Camera, AspectAndViewFollowTheScreenSize) {
    Engine eng;
    eng.SetScreenSize({540, 960});
    Camera& cam = eng.CreateObject("cam").AddComponent<Camera>();
    cam.orthographicSize = 8.4F;
    EXPECT_FLOAT_EQ(cam.aspect(), 0.5625F);
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 960.0F / 16.8F);
    const Rect view = cam.viewRect();
    EXPECT_NEAR(view.height, 16.8F, 1e-4F);
    EXPECT_NEAR(view.width, 16.8F * 0.5625F, 1e-4F);
    EXPECT_NEAR(view.center().x, 0.0F, 1e-5F);

    // The same camera must answer for the new screen: the height stays 16.8 units and only the
    // width changes, to about 7.76.
    eng.SetScreenSize({1125, 2436});
    EXPECT_NEAR(cam.viewRect().width, 16.8F * 1125.0F / 2436.0F, 1e-4F);
}

// A zero screen height or a zero size would make the scale zero or a division by zero. The results
// must stay finite, and the aspect falls back to 1.
TEST(Camera, DegenerateSizesDoNotProduceInfinities) {
    Engine eng;
    eng.SetScreenSize({0, 0});
    Camera& cam = eng.CreateObject("cam").AddComponent<Camera>();
    cam.orthographicSize = 0.0F;
    const Vec3 w = cam.ScreenToWorldPoint({10, 10, 0});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0F);
}

// The tagged camera wins although it was created second. Callers must expect null when no camera
// is usable.
TEST(Camera, MainPrefersTheEnabledMainCameraTag) {
    Engine eng;
    EXPECT_EQ(Camera::main(eng), nullptr);

    Camera& plain = eng.CreateObject("plain").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(eng), &plain);

    GameObject& mainObj = eng.CreateObject("main");
    mainObj.SetTag("MainCamera");
    Camera& tagged = mainObj.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(eng), &tagged);

    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(eng), &plain);
    // Enabled again first, so that only the inactive object can rule the tagged camera out in the
    // next check.
    tagged.SetEnabled(true);
    mainObj.SetActive(false);
    EXPECT_EQ(Camera::main(eng), &plain);
    plain.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(eng), nullptr);
}

}  // namespace
}  // namespace engine
