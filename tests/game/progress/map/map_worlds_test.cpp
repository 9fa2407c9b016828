// The map's path through six worlds: where the nodes stand, the painted world behind each
// stretch, the world signs, and scrolling from the first node to the last.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "game/progress/map/MapPath.hpp"
#include "game/progress/map/MapWorlds.hpp"
#include "game/scenes/MapSceneFixture.hpp"

namespace bobblimo {
namespace {

// Six full worlds of twenty levels each.
constexpr int kPack = 120;

// Goes over neighbouring pairs, so the last n is 119 and its partner 120. Both the height and the
// straight distance are checked, because nodes swing sideways as they climb and could overlap in
// one measure but not the other.
TEST(MapPathLayout, NodesClimbWithoutTouchingAndEachWorldHoldsItsOwnTwenty) {
    for (int n = 1; n < kPack; ++n) {
        const engine::Vec3 a = MapPath::NodePosition(n);
        const engine::Vec3 b = MapPath::NodePosition(n + 1);
        EXPECT_GT(b.y, a.y) << "node " << n + 1 << " is not above node " << n;
        EXPECT_GT(engine::Vec2::Distance(a.xy(), b.xy()), 1.3F) << "nodes " << n << " and " << n + 1 << " touch";
        EXPECT_LE(std::fabs(a.x), MapPath::kPathSwing + 1e-4F);
        // Three points inside each section must lie strictly between its ends in height, so the
        // drawn path neither dips below a node nor overshoots the next.
        for (const float t : {0.25F, 0.5F, 0.75F}) {
            const engine::Vec3 p = MapPath::Between(n, t);
            EXPECT_GT(p.y, a.y);
            EXPECT_LT(p.y, b.y);
        }
        EXPECT_NEAR(MapPath::Between(n, 0.0F).x, a.x, 1e-4F);
        EXPECT_NEAR(MapPath::Between(n, 1.0F).x, b.x, 1e-4F) << "the path leaves node " << n << " towards the wrong place";
    }
    struct Case {
        int level;
        int world;
    };
    // The pairs sit on both sides of a border: worlds count from 0, level 20 is the last of world
    // 0 and level 21 the first of world 1. WorldCount rounds up, so a single level past 120 begins
    // a seventh world.
    for (const Case c : {Case{1, 0}, Case{20, 0}, Case{21, 1}, Case{40, 1}, Case{101, 5}, Case{120, 5}})
        EXPECT_EQ(MapPath::WorldOf(c.level), c.world) << "level " << c.level;
    EXPECT_EQ(MapPath::WorldCount(kPack), 6);
    EXPECT_EQ(MapPath::WorldCount(121), 7);
    EXPECT_EQ(MapPath::WorldCount(0), 0);
    // Steps 19 to 20 and 20 to 21 are compared because only the second crosses a border.
    const float within = MapPath::NodePosition(20).y - MapPath::NodePosition(19).y;
    const float across = MapPath::NodePosition(21).y - MapPath::NodePosition(20).y;
    EXPECT_GT(across, within + 1.0F) << "the climb into a new world leaves room for its sign";
}

TEST(MapPathLayout, WorldStretchesMeetWithoutAGapAndCoverTheirNodes) {
    for (int w = 0; w < 6; ++w) {
        // The 5 is the margin kept below the first node and above the last. Between worlds it
        // plays no part: there the top of one stretch is the bottom of the next.
        const MapPath::Span s = MapPath::WorldSpan(w, kPack, 5.0F);
        for (int n = w * 20 + 1; n <= w * 20 + 20; ++n) {
            const float y = MapPath::NodePosition(n).y;
            // The 0.6 keeps a node's centre well away from the edge, so the node is not drawn
            // across two worlds.
            EXPECT_GT(y - s.bottom, 0.6F) << "node " << n << " is at the bottom edge of world " << w + 1;
            EXPECT_GT(s.top - y, 0.6F) << "node " << n << " is at the top edge of world " << w + 1;
        }
        if (w > 0) {
            EXPECT_FLOAT_EQ(MapPath::WorldSpan(w - 1, kPack, 5.0F).top, s.bottom);
        }
        // Gates are numbered from 1 while spans are numbered from 0, hence w + 1. The gate may
        // hang slightly below its stretch but not above the world's first node.
        const engine::Vec3 gate = MapPath::GatePosition(w + 1);
        EXPECT_GE(gate.y, s.bottom - 1.5F);
        EXPECT_LE(gate.y, MapPath::NodePosition(w * 20 + 1).y);
    }
    EXPECT_FLOAT_EQ(MapPath::WorldSpan(0, kPack, 5.0F).bottom, MapPath::NodePosition(1).y - 5.0F);
    EXPECT_FLOAT_EQ(MapPath::WorldSpan(5, kPack, 5.0F).top, MapPath::NodePosition(120).y + 5.0F);
    // A map that ends inside a world ends its last stretch at its last node.
    EXPECT_FLOAT_EQ(MapPath::WorldSpan(1, 30, 5.0F).top, MapPath::NodePosition(30).y + 5.0F);
}

class MapWorldsScene : public testing::MapSceneFixture {
protected:
    /// Tops the shipped level texts up to the whole pack, as the scene counts them.
    void FillPack() const {
        // Starts after the last text already there, so shipped levels keep their contents. Call it
        // before Load, which counts the texts to build the nodes.
        for (int n = LevelsMap::CountLevelTexts(engine_->resources()) + 1; n <= kPack; ++n)
            engine_->resources().AddText("Levels/" + std::to_string(n), "MODE 0\n");
    }
    /// Bottom and top of a backdrop as drawn.
    [[nodiscard]] MapPath::Span Drawn(const engine::GameObject& backdrop) const {
        const engine::Vec3 at = backdrop.transform().position();
        // The position is the middle of the picture. At a scale of 1.25 it is 40 units high, so it
        // reaches 20 units up and down.
        const float half = 0.5F * backdrop.transform().localScale().y * 32.0F;  // the pictures are 32 units high
        return {at.y - half, at.y + half};
    }
    [[nodiscard]] bool InView(int level) const {
        const float y = Map().GetLevel(level)->transform().position().y;
        // The orthographic size is half the height of the view, so this compares the node's centre
        // with the upper and lower edges; sideways position is not considered.
        return std::fabs(y - Map().CameraY()) < Map().camera->orthographicSize;
    }
};

TEST_F(MapWorldsScene, AllHundredAndTwentyNodesStandOnTheirWorlds) {
    FillPack();
    Load("map");
    ASSERT_EQ(Map().GetCount(), kPack);
    for (int w = 1; w <= 6; ++w) {
        const engine::GameObject* backdrop = Object("MapWorld" + std::to_string(w));
        ASSERT_NE(backdrop, nullptr) << "world " << w << " has no backdrop";
        const auto* sprite = backdrop->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sprite, "map_world_" + std::to_string(w));
        EXPECT_LT(sprite->sortingOrder, 0) << "the backdrop draws behind the path";
        // The width at scale 1 is taken as 14 units here; the small allowance absorbs float
        // rounding.
        EXPECT_GE(backdrop->transform().localScale().x * 14.0F, MapWorlds::kBackdropWidth - 1e-3F);
        const MapPath::Span drawn = Drawn(*backdrop);
        // World numbers start at 1 in object names, so world 3 holds nodes 41 to 60. The drawn
        // picture is measured, not the planned span, which also catches a wrong scale or position.
        for (int n = (w - 1) * 20 + 1; n <= w * 20; ++n) {
            const float y = Map().GetLevel(n)->transform().position().y;
            EXPECT_TRUE(y > drawn.bottom && y < drawn.top) << "node " << n << " is off world " << w;
        }
        const engine::GameObject* sign = Object("WorldSign" + std::to_string(w));
        ASSERT_NE(sign, nullptr);
        const auto* title = sign->GetComponentInChildren<engine::Text>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, MapWorlds::Title(w));
    }
    // 120 levels fill the sixth world exactly, so no seventh backdrop may appear.
    EXPECT_EQ(Object("MapWorld7"), nullptr);
    EXPECT_EQ(MapWorlds::Title(4), "World 4 · Bubble Sea");
}

TEST_F(MapWorldsScene, TheMapScrollsFromTheFirstNodeToTheLastAndOpensAtTheNextLevel) {
    FillPack();
    // Stars on levels 1 to 64 make 65 the highest open level, far enough up that a map opening at
    // its start would not show it.
    for (int n = 1; n <= 64; ++n) Stars(n, 2);
    Load("map");
    EXPECT_EQ(Map().HighestOpenLevel(), 65);
    EXPECT_TRUE(InView(65)) << "the map opens on the level to play next";
    // Far outside the map in both directions: ScrollTo has to stop at its bounds with the end
    // nodes still on screen.
    Map().ScrollTo(-1000.0F);
    EXPECT_TRUE(InView(1));
    Map().ScrollTo(1000.0F);
    EXPECT_TRUE(InView(kPack));
    // Shows that the map is taller than the view; otherwise both ends could be visible without any
    // scrolling.
    EXPECT_FALSE(InView(1));
}

}  // namespace
}  // namespace bobblimo
