/*
 * Checks how canvas units become screen pixels, and what the UI draws and in which order. The
 * scaling tests read rects straight from elements, without stepping the engine. Drawing tests that
 * step install a recording backend first, then compare its list of calls with results worked out
 * by hand. The sizes are chosen so that the scale is a simple number, often 0.5, on a screen of
 * 540 × 960 with a reference of 1080 × 1920.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/OffscreenBackend.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "tests/engine/ui/UIFixture.hpp"

namespace engine {
namespace {

using testing::UIFixture;

Rect ScreenRectOfButton(Vec2 screen, Vec2 reference) {
    UIFixture f(screen);
    // Set after the fixture has built the canvas, so the scale must follow later changes of the
    // reference.
    f.canvas.referenceResolution = reference;
    GameObject& e = f.Element("Play", {540, 960}, {300, 120});
    return *e.GetComponent<UIRect>()->screenRect();
}

// The button spans (390, 900) to (690, 1020) in canvas units. At 540 / 1080 = 0.5 that gives (195,
// 450) and 150 × 60 pixels; with a 540 wide reference on a 1080 wide screen the scale is 2 and the
// corner moves to (780, 1800).
TEST(CanvasScaling, ReferencePixelsScaleWithTheScreen) {
    struct Row {
        Vec2 screen;
        Vec2 reference;
        Rect expected;
    };
    for (const Row r :
         {Row{{540, 960}, {1080, 1920}, {195, 450, 150, 60}}, Row{{1080, 1920}, {1080, 1920}, {390, 900, 300, 120}},
          Row{{1080, 1920}, {540, 960}, {780, 1800, 600, 240}}}) {
        const Rect got = ScreenRectOfButton(r.screen, r.reference);
        EXPECT_NEAR(got.x, r.expected.x, 1e-3F);
        EXPECT_NEAR(got.y, r.expected.y, 1e-3F);
        EXPECT_NEAR(got.width, r.expected.width, 1e-3F);
        EXPECT_NEAR(got.height, r.expected.height, 1e-3F);
    }
}

TEST(CanvasScaling, TallScreenFollowsTheChosenSide) {
    struct Row {
        float match;
        float scale;
    };
    // Match 0 follows the width, 1080 / 1080 = 1. Match 1 follows the height, 2280 / 1920 =
    // 1.1875.
    for (const Row r : {Row{0.0F, 1.0F}, Row{1.0F, 2280.0F / 1920.0F}}) {
        UIFixture f({1080, 2280});
        f.canvas.matchWidthOrHeight = r.match;
        EXPECT_NEAR(f.canvas.scaleFactor(), r.scale, 1e-5F);
        // A bar pinned to the top edge stays at the top of the screen.
        GameObject& bar = f.engine.CreateObject("Top", &f.canvasObject.transform());
        UIRect& rect = bar.AddComponent<UIRect>();
        // Both anchors lie on the top edge and span its full width, so a sizeDelta of 0 in x means
        // as wide as the canvas. The pivot at the top makes the bar hang down from that edge.
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5F, 1};
        rect.sizeDelta = {0, 100};
        const Rect s = *rect.screenRect();
        EXPECT_NEAR(s.yMax(), 2280.0F, 1e-2F);
        // The width stays 1080 pixels at either scale, because the canvas gets narrower in its own
        // units as the scale grows; only the height follows the scale.
        EXPECT_NEAR(s.width, 1080.0F, 1e-2F);
        EXPECT_NEAR(s.height, 100.0F * r.scale, 1e-2F);
    }
}

TEST(CanvasScaling, StretchedChildFollowsItsScaledParent) {
    UIFixture f({1080, 1920});
    GameObject& panel = f.Element("Panel", {540, 960}, {400, 200});
    GameObject& inner = f.engine.CreateObject("Inner", &panel.transform());
    // The panel covers (340, 860) to (740, 1060); 10 units off each side leave (350, 870) and 380
    // × 180.
    inner.AddComponent<UIRect>().Stretch(10, 10, 10, 10);
    EXPECT_EQ(*inner.GetComponent<UIRect>()->canvasRect(), (Rect{350, 870, 380, 180}));
    // The panel shrinks around its centre to (440, 910) and 200 × 100. The insets shrink with it
    // to 5 units, which gives (445, 915) and 190 × 90.
    panel.transform().SetLocalScale({0.5F, 0.5F, 1});
    EXPECT_EQ(*inner.GetComponent<UIRect>()->canvasRect(), (Rect{445, 915, 190, 90}));
}

TEST(CanvasDrawing, DrawsVisibleElementsInHierarchyOrderInScreenPixels) {
    UIFixture f;
    auto backend = std::make_shared<OffscreenBackend>(Vec2{540, 960});
    // The renderer must be in place before the step, since the calls compared below are recorded
    // during it.
    Renderer::Install(f.engine, backend);
    f.engine.Service<SpriteLibrary>().Register("panel", Image(4, 4, Rgba8{255, 255, 255, 255}));
    UIImage& back = f.Picture("Back", {540, 960}, {400, 400});
    back.sprite = "panel";
    Text& label = f.Element("Label", {200, 200}, {400, 100}, &back.gameObject()).AddComponent<Text>("Level 5");
    label.fontSize = 60;
    UIImage& bar = f.Picture("Bar", {540, 100}, {400, 40});
    bar.type = ImageType::Filled;
    // The bar runs from x 340 to 740, and half of it from the left is 340 to 540. At scale 0.5
    // that is 100 × 20 pixels around (220, 50).
    bar.SetFillAmount(0.5F);
    f.Picture("Hidden", {540, 500}, {10, 10}).gameObject().SetActive(false);

    f.engine.Step();
    const auto& calls = backend->calls();
    // Four elements exist, but the inactive one must not produce a call.
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0].sprite, "panel");
    EXPECT_EQ(calls[0].center, (Vec2{270, 480}));
    EXPECT_EQ(calls[0].size, (Vec2{200, 200}));
    EXPECT_EQ(calls[1].kind, OffscreenBackend::Call::Kind::Text);
    EXPECT_EQ(calls[1].text, "Level 5");
    EXPECT_EQ(calls[2].kind, OffscreenBackend::Call::Kind::Rect);  // no sprite: a colour box
    EXPECT_EQ(calls[2].size, (Vec2{100, 20}));
    EXPECT_EQ(calls[2].center, (Vec2{220, 50}));
}

TEST(CanvasDrawing, HigherSortOrderDrawsLater) {
    UIFixture f;
    auto backend = std::make_shared<OffscreenBackend>(Vec2{540, 960});
    Renderer::Install(f.engine, backend);
    f.canvas.sortOrder = 5;
    // Applies the sort order just set before anything is drawn.
    f.canvas.ApplySortOrder();
    f.Picture("OnTop", {540, 960}, {10, 10}).color = Color::Red();
    GameObject& otherObject = f.engine.CreateObject("Other");
    // This canvas keeps its default order and is created later, so creation order alone would put
    // its black image on top.
    otherObject.AddComponent<Canvas>();
    f.engine.CreateObject("Below", &otherObject.transform()).AddComponent<UIImage>().color = Color::Black();
    f.engine.Step();
    ASSERT_EQ(backend->calls().size(), 2U);
    EXPECT_EQ(backend->calls()[0].color, Color::Black());
    EXPECT_EQ(backend->calls()[1].color, Color::Red());
    // The pointer meets the top canvas first.
    EXPECT_EQ(f.engine.Service<UIInput>().Raycast(f.Screen({540, 960}))->name(), "OnTop");
}

TEST(TextMeasure, HeadlessStubGivesHalfTheSizePerCharacter) {
    UIFixture f;
    Text& label = f.Element("Label", {540, 960}, {400, 100}).AddComponent<Text>("Level 12");
    label.fontSize = 40;
    // Eight characters of half of 40 each make 160 wide and one line of 40 high.
    EXPECT_EQ(label.preferredSize(), (Vec2{160, 40}));
    label.text = "ab\nabcd";  // the widest line, two lines high
    EXPECT_EQ(label.preferredSize(), (Vec2{80, 80}));
    // Counting bytes instead of characters would give a width of 100, not 60.
    label.text = "\xc3\xa9t\xc3\xa9";  // three characters in five bytes
    EXPECT_EQ(label.preferredSize(), (Vec2{60, 40}));
}

TEST(CanvasDrawing, TextFontSizeFollowsTheCanvasScale) {
    UIFixture f;  // scale 0.5
    auto backend = std::make_shared<OffscreenBackend>(Vec2{540, 960});
    Renderer::Install(f.engine, backend);
    Text& label = f.Element("Label", {540, 960}, {400, 100}).AddComponent<Text>("Moves");
    label.fontSize = 60;
    const UIFrame frame = *UIRect::FrameOf(label.gameObject());
    // Builds the draw data directly, without a step, so the numbers come from MakeDraw alone: 60 ×
    // 0.5 = 30 for the font, and a box from (340, 910), 400 × 100, halved to (170, 455), 200 × 50.
    const TextDraw d = label.MakeDraw(UIDrawContext{*backend, nullptr, frame, f.canvas.scaleFactor()});
    EXPECT_FLOAT_EQ(d.fontSize, 30.0F);
    EXPECT_EQ(d.box, (Rect{170, 455, 200, 50}));
}

TEST(CanvasScaling, WorldSpaceCanvasFollowsTheCamera) {
    UIFixture f;
    GameObject& cam = f.engine.CreateObject("Main Camera");
    cam.AddComponent<Camera>().orthographicSize = 5.0F;  // 96 screen pixels per unit on 540 × 960
    f.canvas.worldSpace = true;
    f.canvasObject.transform().SetPosition({1, 2, 0});
    f.canvasObject.transform().SetLocalScale({0.01F, 0.01F, 1});
    // The camera shows 2 × 5 units over 960 pixels, so 96 pixels per unit. One canvas unit is 0.01
    // world units, hence 0.96 pixels.
    EXPECT_FLOAT_EQ(f.canvas.scaleFactor(), 0.96F);

    // A popup re-parented under the canvas keeping its world position stays there on screen.
    GameObject& popup = f.engine.CreateObject("PopupScore");
    popup.transform().SetPosition({2, 2, 0});
    popup.transform().SetParent(&f.canvasObject.transform(), true);
    // With a local scale of 1 the popup takes its size from the canvas alone: 100 × 0.01 × 96 = 96
    // pixels wide.
    popup.transform().SetLocalScale({1, 1, 1});
    popup.AddComponent<UIRect>().sizeDelta = {100, 50};
    const Rect s = *popup.GetComponent<UIRect>()->screenRect();
    // The camera projects the same world point without going through the canvas, so the two paths
    // check each other.
    const Vec2 expected = cam.GetComponent<Camera>()->WorldToScreenPoint({2, 2, 0}).xy();
    EXPECT_NEAR(s.center().x, expected.x, 1e-3F);
    EXPECT_NEAR(s.center().y, expected.y, 1e-3F);
    EXPECT_NEAR(s.width, 96.0F, 1e-3F);
}

}  // namespace
}  // namespace engine
