/*
 * Checks which sprites the renderer draws and where it puts them. Some tests step the engine and
 * ask the backend which pictures were drawn; others call MakeDraw or read a sprite's bounds with
 * no frame in between. The expected numbers follow from a scale of 20 screen pixels to a unit.
 * Sprites stay in the engine from one step to the next, so the table-driven tests destroy theirs
 * before the next row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/render/RenderFixture.hpp"

namespace engine {
namespace {

class SpriteVisibility : public testing::RenderFixture {
protected:
    SpriteVisibility() { AddSolid("pic", {255, 255, 255, 255}); }
    // Draws one new frame, then returns the picture names, not the object names, so a sprite
    // called "shown" is listed as "pic".
    std::vector<std::string> Drawn() {
        eng.Step();
        return backend->drawnSprites();
    }
};

struct HideCase {
    const char* what;
    std::function<void(SpriteRenderer&)> hide;
};

TEST_F(SpriteVisibility, HiddenRenderersAreNotDrawn) {
    // The view is 5 × 10 units around the origin (camera at 0, 0; size 5; 100 × 200 screen).
    const std::vector<HideCase> cases{
        {"renderer disabled", [](SpriteRenderer& r) { r.SetEnabled(false); }},
        {"object inactive", [](SpriteRenderer& r) { r.gameObject().SetActive(false); }},
        {"parent inactive",
         [this](SpriteRenderer& r) {
             GameObject& parent = eng.CreateObject("parent");
             r.transform().SetParent(&parent.transform());
             parent.SetActive(false);
         }},
        {"object destroyed", [this](SpriteRenderer& r) { eng.Destroy(r.gameObject()); }},
        {"renderer destroyed", [this](SpriteRenderer& r) { eng.Destroy(r); }},
        {"no picture name", [](SpriteRenderer& r) { r.sprite.clear(); }},
        {"unknown picture", [](SpriteRenderer& r) { r.sprite = "missing"; }},
        {"fully transparent", [](SpriteRenderer& r) { r.color.a = 0.0F; }},
        {"left of the view",
         [](SpriteRenderer& r) {
             // The right edge is at -3.1 + 0.5 = -2.6, just past the view's left edge at -2.5. The
             // row above the view works the same way: 5.6 - 0.5 = 5.1 against 5.
             r.transform().SetPosition({-3.1F, 0, 0});
         }},
        {"above the view",
         [](SpriteRenderer& r) {
             r.transform().SetPosition({0, 5.6F, 0});
         }},
        {"layer not in the culling mask", [](SpriteRenderer& r) { r.gameObject().SetLayer(9); }},
    };
    camera->cullingMask = ~(1U << 9U);
    for (const HideCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer& r = AddSprite("shown", "pic");
        // Ref is asked later whether the renderer still exists, because two of the rows destroy
        // it.
        Ref<SpriteRenderer> ref = r;
        EXPECT_EQ(Drawn(), std::vector<std::string>{"pic"});
        c.hide(r);
        eng.Step();  // a destroyed component goes at the end of the frame
        EXPECT_TRUE(Drawn().empty());
        if (ref) eng.Destroy(ref->gameObject());
        // The destroyed object has to be gone before the next row, which expects exactly one
        // picture.
        eng.Step();
    }
}

TEST_F(SpriteVisibility, ShownAgainWhenReEnabled) {
    SpriteRenderer& r = AddSprite("s", "pic");
    r.SetEnabled(false);
    r.gameObject().SetActive(false);
    EXPECT_TRUE(Drawn().empty());
    r.gameObject().SetActive(true);
    // Both switches must be on: the object is active again, but its renderer is still off.
    EXPECT_TRUE(Drawn().empty());
    r.SetEnabled(true);
    EXPECT_EQ(Drawn().size(), 1U);
    // Pictures registered later are found by name.
    r.sprite = "late";
    // The name is unknown for now and draws nothing. Since it is looked up again when drawing,
    // registering the picture is enough to show the sprite.
    EXPECT_TRUE(Drawn().empty());
    AddSolid("late", {0, 0, 255, 255});
    EXPECT_EQ(Drawn(), std::vector<std::string>{"late"});
}

TEST_F(SpriteVisibility, CullingKeepsAnythingThatReachesIntoTheView) {
    // One-unit squares; the view's right edge is at x = 2.5.
    AddSprite("inside-edge", "pic", {2.9F, 0, 0});                       // left half reaches x = 2.4
    AddSprite("just-out", "pic", {3.05F, 0, 0});                         // left edge at 2.55
    SpriteRenderer& turned = AddSprite("turned", "pic", {3.15F, 0, 0});  // a 45° corner reaches 2.44
    // Without the turn its left edge would be at 2.65 and it would be culled; the corner reaches
    // 0.707 from the centre, to 3.15 - 0.707 = 2.44.
    turned.transform().SetRotation(45.0F);
    SpriteRenderer& big = AddSprite("scaled", "pic", {6, 0, 0});  // 8 units wide: from 2 to 10
    big.transform().SetLocalScale({8, 1, 1});
    eng.Step();
    std::vector<std::string> names;
    for (SpriteRenderer* s : eng.Service<Renderer>().VisibleSprites(*camera)) names.push_back(s->gameObject().name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"inside-edge", "scaled", "turned"}));
    EXPECT_EQ(eng.Service<Renderer>().lastFrame().culled, 1);
    EXPECT_EQ(eng.Service<Renderer>().lastFrame().drawn, 3);
}

struct GeometryCase {
    const char* what;
    Vec2 pivot;
    Vec3 scale;
    float rotation;
    Vec2 center;  // expected screen centre
    Vec2 size;    // expected screen size
    bool flipX;
    bool flipY;
};

TEST_F(SpriteVisibility, QuadFollowsPictureSizePivotScaleAndRotation) {
    // 20 screen px per unit; the object sits at world (1, 2) = screen (70, 140).
    const std::vector<GeometryCase> cases{
        {"centred", {0.5F, 0.5F}, {1, 1, 1}, 0, {70, 140}, {40, 20}, false, false},
        {"scaled", {0.5F, 0.5F}, {2, 3, 1}, 0, {70, 140}, {80, 60}, false, false},
        {"mirrored", {0.5F, 0.5F}, {-1, 1, 1}, 0, {70, 140}, {40, 20}, true, false},
        {"lower-left pivot", {0, 0}, {1, 1, 1}, 0, {90, 150}, {40, 20}, false, false},
        {"lower-left pivot turned 90°", {0, 0}, {1, 1, 1}, 90, {60, 160}, {40, 20}, false, false},
        {"top pivot flipped", {0.5F, 1}, {1, -1, 1}, 0, {70, 150}, {40, 20}, false, true},
    };
    // A 20 × 10 picture at 10 px per unit: 2 × 1 units.
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Registering the name again replaces the picture, so each row gets its own pivot.
        AddSolid("wide", {255, 0, 0, 255}, 20, 10, 10.0F, c.pivot);
        SpriteRenderer& r = AddSprite("r", "wide", {1, 2, 0});
        r.transform().SetLocalScale(c.scale);
        r.transform().SetRotation(c.rotation);
        ImageDraw d;
        // The pivot sits on the object's position and the centre is worked out from it. With a
        // lower-left pivot the centre is 1 × 0.5 units away, or (20, 10) pixels; turned by 90°
        // that becomes (-10, 20), which gives (60, 160). The size stays that of the unturned
        // picture, and a negative scale comes out as a flip with a positive size.
        ASSERT_TRUE(Renderer::MakeDraw(r, *camera, d));
        EXPECT_NEAR(d.center.x, c.center.x, 1e-3F);
        EXPECT_NEAR(d.center.y, c.center.y, 1e-3F);
        EXPECT_NEAR(d.size.x, c.size.x, 1e-3F);
        EXPECT_NEAR(d.size.y, c.size.y, 1e-3F);
        EXPECT_FLOAT_EQ(d.rotation, c.rotation);
        EXPECT_EQ(d.flipX, c.flipX);
        EXPECT_EQ(d.flipY, c.flipY);
        eng.Destroy(r.gameObject());
        eng.Step();
    }
}

TEST_F(SpriteVisibility, ParentTransformCarriesTheSprite) {
    AddSolid("unit", {255, 255, 255, 255});
    GameObject& parent = eng.CreateObject("parent");
    parent.transform().SetPosition({1, 1, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    SpriteRenderer& r = AddSprite("child", "unit");
    r.transform().SetParent(&parent.transform(), false);
    r.transform().SetLocalPosition({0.5F, 0, 0});
    // The parent doubles the child's offset and its size: 1 + 2 × 0.5 = 2 for the centre, and 2
    // units for the width.
    const Rect b = r.bounds();
    EXPECT_NEAR(b.center().x, 2.0F, 1e-4F);
    EXPECT_NEAR(b.center().y, 1.0F, 1e-4F);
    EXPECT_NEAR(b.width, 2.0F, 1e-4F);
}

}  // namespace
}  // namespace engine
