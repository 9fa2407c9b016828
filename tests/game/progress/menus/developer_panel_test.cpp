/*
 * Checks the developer panel through its button labels: which ones each scene offers, and what
 * pressing one changes in the level limit, the stars, the gems and the store. A press reports
 * whether the button was there, so the tests check that result before they look at the effects.
 * The last test is chosen at compile time by NDEBUG, because debug and release builds differ in
 * whether the map scene brings the panel along.
 */
#include <string>
#include <vector>

#include "game/progress/menus/GUIAdmin.hpp"
#include "game/scenes/MapSceneFixture.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;
using testing::MapSceneFixture;

class DeveloperPanel : public MapSceneFixture {
protected:
    GUIAdmin& Admin() {
        // The map already holds the panel in debug builds; where there is none, one is added here,
        // so the button tests run in both kinds of build.
        if (auto* existing = engine_->FindObjectOfType<GUIAdmin>(true)) return *existing;
        return engine_->CreateObject("Admin").AddComponent<GUIAdmin>();
    }
};

TEST_F(DeveloperPanel, OffersTheButtonsOfItsScene) {
    Load("map");
    EXPECT_EQ(Admin().ButtonLabels(), (std::vector<std::string>{"Add 100 coins", "All levels", "Clear all"}));
    EXPECT_FALSE(Admin().Press("Lose")) << "not on the map";
    Load("game");
    EXPECT_EQ(Admin().ButtonLabels(), (std::vector<std::string>{"Add 100 coins", "Lose"}));
    EXPECT_TRUE(Admin().Press("Lose"));
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 3.0F);
}

TEST_F(DeveloperPanel, AllLevelsOpensTheWholeMap) {
    Load("map");
    const int count = Map().GetCount();
    ASSERT_TRUE(Admin().Press("All levels"));
    for (int level = 1; level <= count; ++level) {
        EXPECT_EQ(store().GetInt(StoreKeys::LevelStarsCount(level)), 3) << level;
        EXPECT_FALSE(Map().GetLevel(level)->IsLocked) << level;
    }
    EXPECT_TRUE(log.Contains("Stars count 3 of level 1 saved."));
}

TEST_F(DeveloperPanel, CoinsAndAClearStore) {
    Load("map");
    // Counted from the value before the press, so the test does not depend on how many gems a new
    // profile gets.
    const int gems = InitScript::Gems;
    ASSERT_TRUE(Admin().Press("Add 100 coins"));
    EXPECT_EQ(InitScript::Gems, gems + 100);
    EXPECT_EQ(store().GetInt(StoreKeys::Gems), gems + 100);
    ASSERT_TRUE(Admin().Press("Clear all"));
    EXPECT_FALSE(store().HasKey(StoreKeys::Gems));
    EXPECT_FALSE(store().HasKey(StoreKeys::Lauched));
    Load("map");
    EXPECT_EQ(store().GetInt(StoreKeys::Lauched), 1) << "the next profile runs the first launch again";
}

#ifndef NDEBUG
TEST_F(DeveloperPanel, IsOnTheMapInDebugBuilds) {
    Load("map");
    EXPECT_NE(engine_->FindObjectOfType<GUIAdmin>(), nullptr);
}
#else
TEST_F(DeveloperPanel, IsLeftOutOfReleaseBuilds) {
    Load("map");
    EXPECT_EQ(engine_->FindObjectOfType<GUIAdmin>(true), nullptr);
}
#endif

}  // namespace
}  // namespace bobblimo
