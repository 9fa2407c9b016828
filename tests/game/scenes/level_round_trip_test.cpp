#include "game/scenes/MapSceneFixture.hpp"

#include "game/levels/HudBuilder.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/powerups/BoostVariables.hpp"
#include "game/progress/menus/MenuComplete.hpp"
#include "game/scenes/GameSceneBuilder.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;

/// The real playfield with the level's counters and menus, reached from the real map.
class LevelRoundTrip : public testing::MapSceneFixture {
protected:
    void SetUp() override {
        registerStandInGame = false;
        MapSceneFixture::SetUp();
        mainscript::score = 0;
        BoostVariables::ResetBoosts();
        engine_->scenes().Register("game", [](engine::Scene& scene) {
            GameSceneBuilder::Build(scene);
            HudBuilder::Build(scene);
            MenuPanels::BuildGameMenus(scene);
        });
    }
    void EnterLevel(int level) {
        Load("map");
        ASSERT_TRUE(InitScript::Instance->OnLevelClicked(level));
        Handler("MenuPlay").Play();
        FinishLoad();
        ASSERT_EQ(engine_->scenes().activeSceneName(), "game");
        ASSERT_TRUE(mainscript::Instance);
    }
    int ShownStars() const {
        int shown = 0;
        for (const auto& star : Object("MenuComplete")->GetComponent<MenuComplete>()->stars)
            if (star && star->activeSelf()) ++shown;
        return shown;
    }
};

TEST_F(LevelRoundTrip, TheWinPanelShowsTheEarnedStarsOneByOne) {
    EnterLevel(1);
    mainscript::Instance->stars = 2;
    GameEvent::SetGameStatus(GameState::WinMenu);
    ASSERT_TRUE(Shown("MenuComplete"));
    EXPECT_EQ(ShownStars(), 1) << "the first star at once";
    engine_->RunFrames(33);
    EXPECT_EQ(ShownStars(), 2) << "the second half a second later";
    engine_->RunFrames(60);
    EXPECT_EQ(ShownStars(), 2) << "no more than earned";
    Handler("MenuComplete").Next();
    FinishLoad();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "map");
}

TEST_F(LevelRoundTrip, LosingTheLevelCostsOneLife) {
    EnterLevel(1);
    ASSERT_EQ(InitScript::Lifes, 5);
    GameEvent::SetGameStatus(GameState::PreFailed);
    ASSERT_TRUE(Shown("PreFailedBanner"));
    Handler("PreFailedBanner").CloseMenu();
    EXPECT_TRUE(Shown("MenuGameOver"));
    Handler("MenuGameOver").Play();
    FinishLoad();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "map");
    EXPECT_EQ(InitScript::Lifes, 4);
    EXPECT_TRUE(Map().GetLevel(2)->IsLocked) << "a lost level opens nothing";
}

}  // namespace
}  // namespace bobblimo
