// A map node's picture follows its state: done, the level to play next, or locked; and a locked
// node hides its number.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "game/progress/map/MapLevel.hpp"
#include "game/scenes/MapSceneFixture.hpp"

namespace bobblimo {
namespace {

using testing::MapSceneFixture;

class NodePictures : public MapSceneFixture {
protected:
    [[nodiscard]] std::string PictureOf(int level) const {
        // GetLevel's result is dereferenced at once, so the level asked for must have a node on
        // the loaded map.
        return Map().GetLevel(level)->gameObject().GetComponent<engine::SpriteRenderer>()->sprite;
    }
    [[nodiscard]] bool NumberShown(int level) const {
        // The number is looked up as an object of its own, and hiding it means disabling its Text,
        // so the check reads the component's flag and not whether the object is active.
        return Object("Number" + std::to_string(level))->GetComponent<engine::Text>()->enabled();
    }
};

TEST_F(NodePictures, EachNodeShowsItsState) {
    // Three stars and one star both count as done, so level 3 is the next to play and level 4 is
    // still locked.
    Stars(1, 3);
    Stars(2, 1);
    Load("map");
    engine_->Step();
    struct Case {
        int level;
        const char* picture;
        bool number;
    };
    for (const Case& c : {Case{1, "level_node_done", true}, Case{2, "level_node_done", true},
                          Case{3, "level_node_current", true}, Case{4, "level_node_locked", false}}) {
        EXPECT_EQ(PictureOf(c.level), c.picture) << "level " << c.level;
        EXPECT_EQ(NumberShown(c.level), c.number) << "level " << c.level;
    }
}

TEST_F(NodePictures, ANewlyOpenedLevelTurnsFromLockedToCurrent) {
    Load("map");
    engine_->Step();
    EXPECT_EQ(PictureOf(2), "level_node_locked");
    Stars(1, 2);
    // The scene is not loaded again, so Reset alone must carry the new stars into the pictures.
    Map().Reset();
    EXPECT_EQ(PictureOf(1), "level_node_done");
    EXPECT_EQ(PictureOf(2), "level_node_current");
}

}  // namespace
}  // namespace bobblimo
