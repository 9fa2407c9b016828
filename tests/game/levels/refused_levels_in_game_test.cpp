#include <gtest/gtest.h>

#include <string>

#include "game/playfield/creatorBall.hpp"
#include "game/scenes/GameSceneFixture.hpp"

namespace bobblimo {
namespace {

class RefusedLevelsInGame : public testing::GameSceneFixture {};

// The game scene reads a level with the same loader as the checks: a plainly wrong level is not
// built (the scene goes back to the map with the loader's line), a byte-order mark is no fault.
TEST_F(RefusedLevelsInGame, PlainlyWrongLevelsAreNotBuilt) {
    const struct {
        const char* what;
        std::string text;
        bool built;
        const char* logged;
    } cases[] = {
        {"narrower than the field", "MODE 0\nSIZE 7/1\nLIMIT 0/20\n1 2 3 1 2 3 1\n", false, "line 2: SIZE: 7 columns"},
        {"no grid rows", "MODE 0\nSIZE 11/1\nLIMIT 0/20\n", false, "no grid rows"},
        {"endless moves", "MODE 0\nSIZE 11/1\nLIMIT 0/2147483647\n1 2 3\n", false, "LIMIT: 2147483647 moves"},
        {"an empty file", "", false, "the level text is empty"},
        {"a byte-order mark", "\xEF\xBB\xBFMODE 0\nSIZE 11/1\nLIMIT 0/20\n1 2 3 1 2 3 1 2 3 1 2\n", true, ""},
    };
    for (const auto& c : cases) {
        SetUp();
        engine_->scenes().Register("map", [](engine::Scene&) {});
        StartLevel(c.text);
        if (c.built) {
            ASSERT_TRUE(creatorBall::Instance) << c.what;
            EXPECT_TRUE(creatorBall::Instance->levelLoaded) << c.what;
            EXPECT_EQ(engine_->scenes().activeSceneName(), "game") << c.what;
        } else {
            EXPECT_TRUE(engine_->log().Contains("The level could not be built")) << c.what;
            EXPECT_TRUE(engine_->log().Contains(c.logged)) << c.what;
            EXPECT_EQ(engine_->scenes().activeSceneName(), "map") << c.what << ": back to the map";
        }
        TearDown();
    }
}

}  // namespace
}  // namespace bobblimo
