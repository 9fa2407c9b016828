/*
 * Checks the order in which sprites and overlays reach the backend, the list of sorting layers
 * behind it, and the clear colour of a frame. The sprite tests place sprites, run a frame and
 * compare the names the renderer lists for the camera. Sprites share one picture and one x and y,
 * so just layer, order, z and creation can decide between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/render/RenderFixture.hpp"

namespace engine {
namespace {

using Names = std::vector<std::string>;

class DrawOrder : public testing::RenderFixture {
protected:
    DrawOrder() {
        AddSolid("pic", {255, 255, 255, 255});
        // Layers are listed from back to front. Default is named here so that Background can come
        // before it; a list without it gets Default at the front.
        eng.Service<SortingLayers>().SetLayers({"Background", "Default", "Balls", "UI layer"});
    }
    SpriteRenderer& Put(const std::string& name, const std::string& layer, int order, float z = 0.0F) {
        SpriteRenderer& r = AddSprite(name, "pic", {0, 0, z});
        r.sortingLayerName = layer;
        r.sortingOrder = order;
        return r;
    }
    // Runs one whole frame before reading the list, so each call also advances the engine.
    Names Drawn() {
        eng.Step();
        Names out;
        for (SpriteRenderer* r : eng.Service<Renderer>().VisibleSprites(*camera)) out.push_back(r->gameObject().name());
        // The backend saw the same order as VisibleSprites reports.
        EXPECT_EQ(backend->drawnSprites().size(), out.size());
        return out;
    }
};

// Each key counts only when the ones before it tie: order 1000 in Background still draws first and
// -100 in the UI layer still last. Within Balls at order 0, the camera at z -10 sees z 2 as
// farthest and z -1 as nearest, and the two at z 0 keep their creation order.
TEST_F(DrawOrder, LayerThenOrderThenFartherZThenCreation) {
    Put("ui", "UI layer", -100);
    Put("ball+5", "Balls", 5);
    Put("bg", "Background", 1000);
    Put("ball0-far", "Balls", 0, 2.0F);
    Put("ball0-near", "Balls", 0, -1.0F);
    Put("ball0-a", "Balls", 0);
    Put("ball0-b", "Balls", 0);
    Put("default", "Default", 0);
    EXPECT_EQ(Drawn(), (Names{"bg", "default", "ball0-far", "ball0-a", "ball0-b", "ball0-near", "ball+5", "ui"}));
}

TEST_F(DrawOrder, ChangesTakeEffectNextFrame) {
    SpriteRenderer& a = Put("a", "Default", 0);
    Put("b", "Default", 1);
    EXPECT_EQ(Drawn(), (Names{"a", "b"}));
    a.sortingOrder += 10;  // the launcher raises a bubble's order this way
    EXPECT_EQ(Drawn(), (Names{"b", "a"}));
    // The layer outranks the order, so a goes behind b again although its order is now 10 against
    // 1.
    a.SetSortingLayerID(eng.Service<SortingLayers>().IndexOf("Background"));
    EXPECT_EQ(a.sortingLayerName, "Background");
    EXPECT_EQ(Drawn(), (Names{"a", "b"}));
}

TEST_F(DrawOrder, UnknownLayerDrawsOnDefaultAndIsLoggedOnce) {
    eng.log().StartCapture();
    Put("lost", "NoSuchLayer", 0);
    Put("bg", "Background", 0);
    Put("balls", "Balls", 0);
    EXPECT_EQ(Drawn(), (Names{"bg", "lost", "balls"}));
    // A second frame with the same unknown layer must not add another warning.
    Drawn();
    int warnings = 0;
    for (const LogLine& l : eng.log().Captured())
        if (l.text.find("NoSuchLayer") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST(SortingLayersList, KeepsDefaultAndRefusesDuplicates) {
    Engine eng;
    SortingLayers& layers = eng.Service<SortingLayers>();
    EXPECT_EQ(layers.names(), (Names{"Default"}));
    EXPECT_EQ(layers.Add("UI layer"), 1);
    EXPECT_EQ(layers.Add("UI layer"), 1);
    // The repeated name keeps its first place and the later one is dropped.
    layers.SetLayers({"Back", "Front", "Back"});
    EXPECT_EQ(layers.names(), (Names{"Default", "Back", "Front"}));
    EXPECT_EQ(layers.IndexOf("Front"), 2);
    EXPECT_EQ(layers.IndexOf("nope"), -1);
    EXPECT_EQ(layers.NameOf(99), "Default");
}

TEST_F(DrawOrder, OverlaysDrawAfterSpritesInTheirOrder) {
    Put("sprite", "Default", 0);
    Renderer& r = eng.Service<Renderer>();
    std::vector<std::string> seen;
    r.AddOverlay(
        [&](RenderBackend& b) {
            seen.push_back("late:" + std::to_string(backend->calls().size()));
            b.DrawRect({{5, 5}, {2, 2}, 0, Color::Red()});
        },
        10);
    const int early =
        r.AddOverlay([&](RenderBackend&) { seen.push_back("early:" + std::to_string(backend->calls().size())); }, -5);
    // Order 0 puts the failing overlay between the other two, so the later one running and the
    // frame ending show that its exception is contained.
    r.AddOverlay([](RenderBackend&) { throw std::runtime_error("boom"); }, 0);
    eng.log().StartCapture();
    eng.Step();
    // Both see one call, the sprite's, because neither the early nor the throwing overlay draws
    // anything.
    EXPECT_EQ(seen, (std::vector<std::string>{"early:1", "late:1"}));
    EXPECT_TRUE(eng.log().Contains("boom"));
    EXPECT_EQ(backend->calls().back().kind, OffscreenBackend::Call::Kind::Rect);
    EXPECT_EQ(backend->framesEnded(), 1);

    seen.clear();
    EXPECT_TRUE(r.RemoveOverlay(early));
    EXPECT_FALSE(r.RemoveOverlay(early));
    eng.Step();
    // The count is 1 again, not 3, because the backend's call list starts afresh with each frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"late:1"}));
}

TEST_F(DrawOrder, FrameIsClearedToTheMainCameraBackground) {
    camera->backgroundColor = {0.1F, 0.2F, 0.3F, 1.0F};
    eng.Step();
    EXPECT_EQ(backend->clearColor(), camera->backgroundColor);
    // With no usable camera the frame is still begun, and cleared to black rather than to the
    // colour left from the previous frame.
    camera->gameObject().SetActive(false);
    eng.Step();
    EXPECT_EQ(backend->clearColor(), Color::Black());
    EXPECT_EQ(backend->framesBegun(), 2);
}

}  // namespace
}  // namespace engine
