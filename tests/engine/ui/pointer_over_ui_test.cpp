#include <gtest/gtest.h>

#include "tests/engine/ui/UIFixture.hpp"

namespace engine {
namespace {

using testing::UIFixture;

TEST(PointerOverUI, TrueOverARaycastTargetOnly) {
    UIFixture f;
    f.Picture("Target", {540, 1700}, {200, 200});
    UIImage& decoration = f.Picture("Decoration", {540, 300}, {200, 200});
    decoration.raycastTarget = false;
    f.Element("Label", {540, 1000}, {400, 100}).AddComponent<Text>("Score");

    EXPECT_TRUE(f.OverUI({540, 1700}));
    EXPECT_TRUE(f.OverUI({445, 1605}));
    EXPECT_FALSE(f.OverUI({540, 300}));   // not a raycast target
    EXPECT_FALSE(f.OverUI({540, 1000}));  // texts let the pointer through
    EXPECT_FALSE(f.OverUI({100, 1700}));  // empty canvas
}

TEST(PointerOverUI, InputAsksTheInterfaceAtThePointer) {
    UIFixture f;
    f.Picture("Target", {540, 1700}, {200, 200});
    f.engine.input().QueuePointerMove(f.Screen({540, 1700}));
    f.engine.Step();
    EXPECT_TRUE(f.engine.input().IsPointerOverUI());
    f.engine.input().QueuePointerMove(f.Screen({540, 500}));
    f.engine.Step();
    EXPECT_FALSE(f.engine.input().IsPointerOverUI());
}

TEST(PointerOverUI, HiddenPanelNeitherBlocksNorCounts) {
    UIFixture f;
    int clicks = 0;
    f.MakeButton("Play", {540, 960}, {300, 120}, clicks);
    GameObject& panel = f.engine.CreateObject("MenuPlay", &f.canvasObject.transform());
    panel.AddComponent<UIRect>().Stretch();
    panel.AddComponent<UIImage>();  // a full-screen backdrop above the button

    f.Click({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(f.OverUI({50, 50}));

    panel.SetActive(false);
    f.Click({540, 960});
    EXPECT_EQ(clicks, 1);
    f.engine.Step();  // the press on the button holds the interface until the frame after release
    EXPECT_FALSE(f.OverUI({50, 50}));
}

TEST(PointerOverUI, DisabledCanvasIsNotThere) {
    UIFixture f;
    f.Picture("Target", {540, 1700}, {200, 200});
    f.canvas.SetEnabled(false);
    EXPECT_FALSE(f.OverUI({540, 1700}));
}

TEST(PointerOverUI, ReleaseThatClosesAPanelStaysOnTheInterfaceThatFrame) {
    UIFixture f;
    GameObject& panel = f.Element("MenuPlay", {540, 960}, {600, 600});
    panel.AddComponent<UIImage>();
    int clicks = 0;
    Button& close = f.MakeButton("Close", {300, 300}, {100, 100}, clicks, &panel);
    close.onClick.Add([&panel] { panel.SetActive(false); });

    // A game component that reads the pointer after the interface has handled it.
    struct Field : Component {
        int shots = 0;
        void Update() override {
            Input& in = engine().input();
            if (in.GetMouseButtonUp(0) && !in.IsPointerOverUI()) ++shots;
        }
    };
    Field& field = f.engine.CreateObject("Field").AddComponent<Field>();

    f.Click({540, 960});  // the close button sits in the middle of the panel
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(field.shots, 0);
    f.engine.Step();
    EXPECT_FALSE(f.engine.input().IsPointerOverUI());
    f.Click({540, 960});  // the panel is gone: now the field gets it
    EXPECT_EQ(field.shots, 1);
}

}  // namespace
}  // namespace engine
