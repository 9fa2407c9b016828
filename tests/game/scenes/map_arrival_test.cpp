// Coming back to the map: "Next" on the win panel opens the next level's panel, a level that has
// just opened bounces, and the rate prompt waits for the map after a win. Links lead to the browser
// only when they are set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/ui/Text.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/map/MapLevel.hpp"
#include "game/progress/menus/MapArrival.hpp"
#include "game/progress/menus/SettingHandel.hpp"
#include "game/scenes/PlayerFlowFixture.hpp"
#include "platform/web/LocalWebOpener.hpp"
#include "platform/web/WebOpeners.hpp"

namespace bobblimo {
namespace {

/// Sets the link addresses for one test (the settings read them from the environment).
struct Links {
    Links() {
        setenv("BOBBLIMO_RATE_LINK", "https://bobblimo.example/rate", 1);
        setenv("BOBBLIMO_PRIVACY_LINK", "https://bobblimo.example/privacy", 1);
    }
    ~Links() {
        unsetenv("BOBBLIMO_RATE_LINK");
        unsetenv("BOBBLIMO_PRIVACY_LINK");
    }
    Links(const Links&) = delete;
    Links& operator=(const Links&) = delete;
};

class MapArrivalFlow : public testing::PlayerFlowFixture {
protected:
    /// The first launch would set the rate countdown to 10.
    void NotTheFirstLaunch() const {
        store().SetInt(StoreKeys::Lauched, 1);
        store().SetInt(StoreKeys::Lifes, 5);
    }
    /// Wins level `level` in its scene and presses "Next" on the win panel.
    void WinAndPressNext(int level) {
        EnterAndPlay(level);
        // What the win sequence leaves: stars and the mark of a win.
        Stars(level, 2);
        store().SetInt(StoreKeys::Won, 1);
        GameEvent::SetGameStatus(GameState::WinMenu);
        ASSERT_TRUE(Shown("MenuComplete"));
        Press("MenuComplete", "Next");
        FinishLoad();
        ASSERT_EQ(engine_->scenes().activeSceneName(), "map");
        engine_->RunFrames(3);
    }
};

TEST_F(MapArrivalFlow, NextOnTheWinPanelOpensTheNextLevelsPanelAndTheNewLevelBounces) {
    WinAndPressNext(1);
    ASSERT_TRUE(Shown("MenuPlay"));
    EXPECT_EQ(TextOf("MenuPlay", "Title"), "Level 2");
    EXPECT_EQ(store().GetInt(StoreKeys::OpenLevel), 2);

    engine::GameObject& node = Map().GetLevel(2)->gameObject();
    const float base = Map().GetLevel(3)->transform().localScale().x;  // an untouched node
    float largest = 0.0F;
    for (int frame = 0; frame < 60; ++frame) {
        largest = std::max(largest, node.transform().localScale().x);
        engine_->Step();
    }
    EXPECT_GT(largest, base * 1.15F) << "the level just opened swells";
    EXPECT_FLOAT_EQ(node.transform().localScale().x, base) << "and comes back to its size";
    EXPECT_EQ(Map().GetLevel(1)->transform().localScale().x, base);

    // The next time, nothing has just opened and no panel opens by itself.
    Press("MenuPlay", "Close");
    Load("map");
    engine_->RunFrames(3);
    EXPECT_FALSE(Shown("MenuPlay"));
    EXPECT_FLOAT_EQ(Map().GetLevel(2)->transform().localScale().x, base);
}

TEST_F(MapArrivalFlow, TheRatePromptOpensOnTheMapAfterAWinNeverInALevel) {
    const Links links;
    NotTheFirstLaunch();
    store().SetInt(StoreKeys::RateUsLaterSequeneNo, 2);
    EnterAndPlay(1);  // the map on the way counts one
    EXPECT_FALSE(Shown("RateUsPannel")) << "not over the start of a level";
    EXPECT_EQ(store().GetInt(StoreKeys::RateUsLaterSequeneNo), 1) << "levels do not count";

    Stars(1, 2);
    store().SetInt(StoreKeys::Won, 1);
    GameEvent::SetGameStatus(GameState::WinMenu);
    Press("MenuComplete", "Next");
    FinishLoad();
    engine_->RunFrames(3);
    ASSERT_TRUE(Shown("RateUsPannel"));
    EXPECT_EQ(FrontPanel(), "RateUsPannel");
    EXPECT_TRUE(Shown("MenuPlay")) << "the next level's panel waits below";

    // The Rate button goes to the browser and the panel says so.
    auto opener = std::dynamic_pointer_cast<LocalWebOpener>(engine_->Service<WebOpeners>().opener);
    ASSERT_NE(opener, nullptr);
    Press("RateUsPannel", "Rate");
    EXPECT_EQ(opener->opened(), std::vector<std::string>{"https://bobblimo.example/rate"});
    EXPECT_EQ(TextOf("RateUsPannel", "LinkStatus"), "Opened in your browser");
}

TEST_F(MapArrivalFlow, AtZeroThePromptWaitsForAWin) {
    const Links links;
    NotTheFirstLaunch();
    store().SetInt(StoreKeys::RateUsLaterSequeneNo, 1);
    Load("map");
    EXPECT_FALSE(Shown("RateUsPannel"));
    EXPECT_EQ(store().GetInt(StoreKeys::RateUsLaterSequeneNo), 0);
    Load("map");
    EXPECT_FALSE(Shown("RateUsPannel"));
    EXPECT_EQ(store().GetInt(StoreKeys::RateUsLaterSequeneNo), 0) << "it waits at 0";
    store().SetInt(StoreKeys::Won, 1);
    Load("map");
    EXPECT_TRUE(Shown("RateUsPannel"));
}

TEST_F(MapArrivalFlow, LinksThatAreNotSetHaveNoButtonAndNoPrompt) {
    NotTheFirstLaunch();
    store().SetInt(StoreKeys::RateUsLaterSequeneNo, 1);
    store().SetInt(StoreKeys::Won, 1);
    Load("map");
    EXPECT_FALSE(Shown("RateUsPannel")) << "nothing to rate with";
    EXPECT_EQ(Part("RateUsPannel", "Rate"), nullptr);
    EXPECT_EQ(Part("MenuSettings", "Privacy"), nullptr);
    EXPECT_EQ(Part("MenuSettings", "Support"), nullptr);
}

TEST_F(MapArrivalFlow, ASetLinkShowsItsButtonInTheSettings) {
    const Links links;
    Load("map");
    Press("Canvas", "Settings");
    ASSERT_TRUE(Shown("MenuSettings"));
    EXPECT_EQ(Part("MenuSettings", "Support"), nullptr);
    Press("MenuSettings", "Privacy");
    auto opener = std::dynamic_pointer_cast<LocalWebOpener>(engine_->Service<WebOpeners>().opener);
    EXPECT_EQ(opener->opened(), std::vector<std::string>{"https://bobblimo.example/privacy"});
    EXPECT_EQ(TextOf("MenuSettings", "LinkStatus"), "Opened in your browser");
}

}  // namespace
}  // namespace bobblimo
