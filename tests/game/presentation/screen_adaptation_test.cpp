// Camera zoom by screen proportions, tall-screen layouts, stored positions and the field kept in view.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "game/presentation/CameraSize.hpp"
#include "game/presentation/MultiresolutionMap.hpp"
#include "game/presentation/MultiresolutionObject.hpp"
#include "game/presentation/ResolutionAdjuster.hpp"
#include "game/presentation/TallScreen.hpp"

namespace bobblimo {
namespace {

// The ratio is height divided by width: 1920 / 1080 = 1.777... gives 1.78 and 2436 / 1125 =
// 2.165... gives 2.17. Results are compared exactly, so they must be the very floats the literals
// stand for. A width of 0 gives 0 and not infinity.
TEST(CameraSizeRatio, SinglePrecisionRoundedToTwoDecimals) {
    struct Case {
        engine::Vec2 screen;
        float ratio;
    };
    const Case cases[] = {
        {{1080, 1920}, 1.78F}, {{1080, 2280}, 2.11F}, {{1125, 2436}, 2.17F}, {{768, 1024}, 1.33F},
        {{1440, 2880}, 2.0F},  {{1242, 2688}, 2.16F}, {{800, 1000}, 1.25F},  {{600, 1000}, 1.67F},
        {{0, 1000}, 0.0F},
    };
    for (const Case& c : cases) EXPECT_EQ(CameraSize::Ratio(c.screen), c.ratio) << c.screen.x << " x " << c.screen.y;
    // 1.125 is exact in binary: a half that rounds to the even neighbour.
    EXPECT_EQ(CameraSize::Ratio({8000, 9000}), 1.12F);
}

struct ZoomCase {
    engine::Vec2 screen;
    const char* scene;
    float expected;  // the scene's own size is 5 on the map and 6.8 in the game
};

class CameraZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(CameraZoom, TableOrTheScenesOwnSize) {
    const ZoomCase& c = GetParam();
    engine::Engine eng;
    eng.log().SetEchoToStderr(false);
    eng.SetScreenSize(c.screen);
    // Any scene other than the map starts at 6.8, the menu case included. CameraSize is added
    // after this size is set, so it finds the scene's own zoom on the camera.
    const float own = std::string(c.scene) == "map" ? 5.0F : 6.8F;
    eng.scenes().Register(c.scene, [own](engine::Scene& scene) {
        engine::GameObject& cam = scene.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().orthographicSize = own;
        cam.AddComponent<CameraSize>();
    });
    ASSERT_TRUE(eng.scenes().LoadScene(c.scene));
    eng.Step();
    const engine::Camera* camera = engine::Camera::main(eng);
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.expected);
}

// The expected size depends on scene and ratio together. 1080 x 2280 rounds to 2.11, which neither
// scene lists, so 5.0 and 6.8 stay. 1000 x 2060 gives 2.06 and 8.0 in the game, and 1536 x 2048
// gives 1.33 and 10.16 on the map. At 1.78 the map changes to 13.6, while the game and the menu
// keep their own size.
INSTANTIATE_TEST_SUITE_P(Screens, CameraZoom,
                         ::testing::Values(ZoomCase{{1080, 1920}, "map", 13.6F}, ZoomCase{{1080, 1920}, "game", 6.8F},
                                           ZoomCase{{1080, 2280}, "map", 5.0F}, ZoomCase{{1080, 2280}, "game", 6.8F},
                                           ZoomCase{{1125, 2436}, "map", 16.45F}, ZoomCase{{1125, 2436}, "game", 8.4F},
                                           ZoomCase{{1440, 2880}, "game", 7.68F}, ZoomCase{{1000, 2060}, "game", 8.0F},
                                           ZoomCase{{1080, 1920}, "menu", 6.8F}, ZoomCase{{1536, 2048}, "map", 10.16F}));

// An empty optional means the table has no entry and the scene's own size stays. There is no
// nearest match: 1.77 finds nothing on the map although 1.78 is listed.
TEST(CameraTable, OnlyTheListedRatios) {
    EXPECT_EQ(CameraSize::TableSize("map", 2.16F), std::optional<float>(16.45F));
    EXPECT_EQ(CameraSize::TableSize("game", 2.17F), std::optional<float>(8.4F));
    EXPECT_EQ(CameraSize::TableSize("game", 1.25F), std::nullopt) << "the game scene keeps its size below 2";
    EXPECT_EQ(CameraSize::TableSize("map", 1.77F), std::nullopt);
    EXPECT_EQ(CameraSize::TableSize("loading", 1.78F), std::nullopt);
}

// Being long is not enough to count as tall: 1080 x 2280 is refused, and so is a listed size
// turned on its side.
TEST(TallScreenTest, TheThreeNotchedSizes) {
    EXPECT_TRUE(TallScreen::Is({1125, 2436}));
    EXPECT_TRUE(TallScreen::Is({828, 1792}));
    EXPECT_TRUE(TallScreen::Is({1242, 2688}));
    EXPECT_FALSE(TallScreen::Is({2436, 1125})) << "width × height";
    EXPECT_FALSE(TallScreen::Is({1080, 2280}));
    EXPECT_FALSE(TallScreen::Is({1080, 1920}));
}

class Layouts : public ::testing::TestWithParam<engine::Vec2> {
protected:
    // The expected side comes from the same TallScreen::Is that has its own test above, so these
    // tests check how the layouts react and not how a screen is classed.
    [[nodiscard]] bool Tall() const { return TallScreen::Is(GetParam()); }
};

TEST_P(Layouts, GameSceneMovesTheFieldAndPotsOnlyOnTallScreens) {
    engine::Engine eng;
    eng.SetScreenSize(GetParam());
    engine::GameObject& meshes = eng.CreateObject("-Meshes");
    meshes.transform().SetPosition({0.0F, 1.0F, 0.0F});
    engine::GameObject& pots = eng.CreateObject("CanvasPots");
    engine::GameObject& pot = eng.CreateObject("Pot", &pots.transform());
    // A place that is neither zero nor the tall one, so both moving the pot and leaving it alone
    // can be told apart.
    pot.transform().SetLocalPosition({1.0F, 2.0F, 3.0F});
    engine::GameObject* layouts[6];
    const char* names[6] = {"CanvasPotsAll", "CupsAll", "CanvasAll", "CanvasPotsX", "CupsX", "CanvasX"};
    for (int i = 0; i < 6; ++i) {
        layouts[i] = &eng.CreateObject(names[i]);
        // The first three layouts start on and the last three off, which is the arrangement for
        // ordinary screens. There nothing may change, while a tall screen has to flip all six.
        layouts[i]->SetActive(i < 3);
    }
    // The references are filled in after the component is added and before the first frame, so the
    // layout work has to wait for that frame.
    auto& multi = eng.CreateObject("Multiresolution").AddComponent<MultiresolutionObject>();
    multi.Meshes = &meshes;
    multi.Pot = &pot;
    multi.CanvasPotsAll = layouts[0];
    multi.CupsAll = layouts[1];
    multi.CanvasAll = layouts[2];
    multi.CanvasPotsX = layouts[3];
    multi.CupsX = layouts[4];
    multi.CanvasX = layouts[5];
    eng.Step();

    // These two fields come out the same for every screen size in the list; they do not follow the
    // real screen.
    EXPECT_FLOAT_EQ(multi.x, 800.0F);
    EXPECT_FLOAT_EQ(multi.y, 480.0F);
    if (Tall()) {
        EXPECT_EQ(pot.transform().localPosition(), MultiresolutionObject::kTallPotPosition);
        EXPECT_EQ(meshes.transform().position(), (engine::Vec3{-0.12F, 0.38F, 0.0F}));
    } else {
        EXPECT_EQ(pot.transform().localPosition(), (engine::Vec3{1.0F, 2.0F, 3.0F}));
        EXPECT_EQ(meshes.transform().position(), (engine::Vec3{0.0F, 1.0F, 0.0F}));
    }
    // The comparison with Tall() flips the expectation: for i = 0 an ordinary screen gives true !=
    // false, so active, and a tall one true != true, so inactive. For i = 3 it is the other way
    // round.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(layouts[i]->activeSelf(), (i < 3) != Tall()) << names[i];
}

// Neither canvas is switched off beforehand, so the component itself must hide the one that is not
// used.
TEST_P(Layouts, MapShowsOneOfItsTwoLayouts) {
    engine::Engine eng;
    eng.SetScreenSize(GetParam());
    engine::GameObject& all = eng.CreateObject("CanvasAll");
    engine::GameObject& x = eng.CreateObject("CanvasX");
    auto& multi = eng.CreateObject("Multiresolution").AddComponent<MultiresolutionMap>();
    multi.CanvasAll = &all;
    multi.CanvasX = &x;
    eng.Step();
    EXPECT_EQ(all.activeSelf(), !Tall());
    EXPECT_EQ(x.activeSelf(), Tall());
    EXPECT_FLOAT_EQ(multi.x, 800.0F);
}

// Two ordinary and two tall screens. 1080 x 2280 is the telling one: long, yet laid out like 1080
// x 1920.
INSTANTIATE_TEST_SUITE_P(Screens, Layouts,
                         ::testing::Values(engine::Vec2{1080, 1920}, engine::Vec2{1080, 2280}, engine::Vec2{1125, 2436},
                                           engine::Vec2{828, 1792}));

TEST(StoredPositions, TheFirstEntryForTheCurrentZoomWins) {
    engine::Engine eng;
    engine::GameObject& cam = eng.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().orthographicSize = 8.4F;
    engine::GameObject& moved = eng.CreateObject("Moved");
    moved.transform().SetPosition({9, 9, 9});
    // The camera's size is 8.4, so the 6.8 entry is passed over, the second entry gives (2, 2, 0)
    // and the third, for the same zoom, is never used.
    moved.AddComponent<ResolutionAdjuster>().ratioList = {{6.8F, {1, 1, 0}}, {8.4F, {2, 2, 0}}, {8.4F, {3, 3, 0}}};
    engine::GameObject& kept = eng.CreateObject("Kept");
    kept.transform().SetPosition({9, 9, 9});
    // 8.41 is not taken for 8.4, and without a matching entry the object stays where the scene put
    // it.
    kept.AddComponent<ResolutionAdjuster>().ratioList = {{6.8F, {1, 1, 0}}, {8.41F, {2, 2, 0}}};
    eng.Step();
    EXPECT_EQ(moved.transform().position(), (engine::Vec3{2, 2, 0}));
    EXPECT_EQ(kept.transform().position(), (engine::Vec3{9, 9, 9}));
}

class FieldInView : public ::testing::TestWithParam<engine::Vec2> {};

TEST_P(FieldInView, AnyWindowShowsTheWholeField) {
    // Position and size: the field reaches from -3.85 to 3.85 across and from -6 to 7 upwards. In
    // the first window, 540 x 960, the width alone needs a half height of 3.85 * 960 / 540, about
    // 6.84, so the scene's 6.8 is already too small.
    const engine::Rect field{-3.85F, -6.0F, 7.7F, 13.0F};
    engine::Engine eng;
    eng.SetScreenSize({540, 960});
    eng.scenes().Register("game", [field](engine::Scene& scene) {
        engine::GameObject& cam = scene.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().orthographicSize = 6.8F;
        cam.AddComponent<CameraSize>().keepVisible = field;
    });
    ASSERT_TRUE(eng.scenes().LoadScene("game"));
    eng.Step();
    // The first fit was made for the old window, so the field stays in view only if the zoom is
    // worked out again after the start.
    eng.SetScreenSize(GetParam());  // the window is resized
    eng.Step();
    const engine::Camera* camera = engine::Camera::main(eng);
    ASSERT_NE(camera, nullptr);
    const engine::Rect view = camera->viewRect();
    // The small tolerance allows for float rounding where an edge of the view lies exactly on an
    // edge of the field.
    EXPECT_LE(view.x, field.x + 1e-4F);
    EXPECT_GE(view.xMax(), field.xMax() - 1e-4F);
    EXPECT_LE(view.y, field.y + 1e-4F);
    EXPECT_GE(view.yMax(), field.yMax() - 1e-4F);
    EXPECT_GE(camera->orthographicSize, 6.8F) << "never closer than the scene's own zoom";
}

// Wide, square and narrow windows: in the wide ones the field's height decides the zoom, in the
// narrow ones its width. 300 x 1200 needs the most, 3.85 * 4 = 15.4.
INSTANTIATE_TEST_SUITE_P(Windows, FieldInView,
                         ::testing::Values(engine::Vec2{540, 960}, engine::Vec2{1080, 2280}, engine::Vec2{1125, 2436},
                                           engine::Vec2{1920, 1080}, engine::Vec2{600, 600}, engine::Vec2{300, 1200}));

}  // namespace
}  // namespace bobblimo

namespace bobblimo {
namespace {

TEST(CameraTableScale, AMapAtItsOwnWorldScaleKeepsTheTablesProportions) {
    struct Case {
        engine::Vec2 screen;
        float expected;
    };
    // The map's table size at 1.78 is 13.6, so this factor turns it into 5. The 16.45 for 1125 x
    // 2436 shrinks alike to about 6.05, and the two zooms keep their proportion.
    const float scale = 5.0F / 13.6F;
    const Case cases[] = {{{1080, 1920}, 5.0F}, {{1125, 2436}, 16.45F * scale}, {{1080, 2280}, 4.0F}};
    for (const Case& c : cases) {
        engine::Engine eng;
        eng.SetScreenSize(c.screen);
        eng.scenes().Register("map", [scale](engine::Scene& scene) {
            engine::GameObject& cam = scene.CreateObject("Main Camera");
            // 4.0 differs from both scaled sizes, so it shows when the table was not used: 1080 x
            // 2280 has no entry and keeps this size, without the factor.
            cam.AddComponent<engine::Camera>().orthographicSize = 4.0F;
            cam.AddComponent<CameraSize>(std::nullopt, scale);
        });
        ASSERT_TRUE(eng.scenes().LoadScene("map"));
        eng.Step();
        EXPECT_NEAR(engine::Camera::main(eng)->orthographicSize, c.expected, 1e-4F) << c.screen.x << " x " << c.screen.y;
    }
}

TEST(CameraKeepVisible, GivenAtCreationItFitsAtOnce) {
    engine::Engine eng;
    eng.SetScreenSize({1080, 2280});
    engine::GameObject& cam = eng.CreateObject("Main Camera");
    auto& camera = cam.AddComponent<engine::Camera>();
    // Has to be set before CameraSize is added, which reads it as the scene's own zoom and fits
    // the camera during the call.
    camera.orthographicSize = 6.8F;
    auto& size = cam.AddComponent<CameraSize>(engine::Rect{-3.85F, -6.0F, 7.7F, 13.0F});
    // No frame has run. Half the field's width times height over width gives about 8.13, more than
    // the 6.8 the scene asked for.
    EXPECT_NEAR(camera.orthographicSize, 3.85F * 2280.0F / 1080.0F, 1e-3F);
    // The enlarged zoom does not replace the scene's own size.
    EXPECT_FLOAT_EQ(size.baseSize(), 6.8F);
}

}  // namespace
}  // namespace bobblimo
