/*
 * Walks the menus from the map into a level and back. A step usually goes through a panel's
 * handler, which changes the lives and gems, the phase in GameEvent or the scene to load; the
 * tests then read the visible panels, those statics and the store. Scene changes are deferred, so
 * FinishLoad has to run before a test looks at the new scene. The tutorial table and the web
 * address rule are checked by plain tests that need no scene.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Text.hpp"
#include "game/progress/menus/SettingHandel.hpp"
#include "game/progress/menus/Tutorial.hpp"
#include "game/scenes/MapSceneFixture.hpp"
#include "platform/web/LocalWebOpener.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;
using testing::MapSceneFixture;

class MenuFlow : public MapSceneFixture {
protected:
    /// The map with level 1 picked, as a tap on its node does.
    void PickLevelOne() {
        Load("map");
        ASSERT_TRUE(InitScript::Instance->OnLevelClicked(1));
        ASSERT_TRUE(Shown("MenuPlay"));
    }
    /// From the pre-level panel into the level.
    void EnterLevel() {
        PickLevelOne();
        Handler("MenuPlay").Play();
        FinishLoad();
        ASSERT_EQ(engine_->scenes().activeSceneName(), "game");
    }
    static void SetLives(int lifes) {
        // Lives are filled to the cap first, so the amount to spend is known whatever was left
        // before: for 2 lives with a cap of 5, 3 are spent. The argument has to lie between 0 and
        // CapOfLife.
        InitScript::Instance->RestoreLifes();
        InitScript::Instance->SpendLife(InitScript::CapOfLife - lifes);
    }
};

TEST_F(MenuFlow, PlayWithoutALifeOpensTheLifeShopAndStaysOnTheMap) {
    PickLevelOne();
    SetLives(0);
    Handler("MenuPlay").Play();
    EXPECT_TRUE(Shown("MenuLifeShop"));
    EXPECT_FALSE(engine_->scenes().loadPending());
    EXPECT_FALSE(Shown("Loading"));
    engine_->RunFrames(3);
    EXPECT_EQ(engine_->scenes().activeSceneName(), "map");
}

TEST_F(MenuFlow, PlayWithALifeShowsTheLoadingScreenAndLoadsTheLevelWithoutSpendingIt) {
    PickLevelOne();
    SetLives(2);
    Handler("MenuPlay").Play();
    EXPECT_TRUE(Shown("Loading")) << "the first child of \"CanvasLoading\"";
    EXPECT_TRUE(engine_->scenes().loadPending());
    FinishLoad();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "game");
    EXPECT_EQ(InitScript::Lifes, 2);
    EXPECT_FALSE(Shown("Loading")) << "the new scene's loading screen starts hidden";
}

TEST_F(MenuFlow, ClosingThePreLevelPanelReturnsToTheMapPhase) {
    PickLevelOne();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::PlayMenu);
    Handler("MenuPlay").CloseMenu();
    EXPECT_FALSE(Shown("MenuPlay"));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Map);
}

TEST_F(MenuFlow, EachPhaseOpensItsPanel) {
    EnterLevel();
    int leaderboardCalls = 0;
    MenuManager::OnMenuLeadboard = [&] { ++leaderboardCalls; };
    struct Case {
        GameState phase;
        const char* panel;
        bool leaderboard;
    };
    const Case cases[] = {
        {GameState::Pause, "MenuPause", false},
        {GameState::PreFailed, "PreFailedBanner", false},
        {GameState::WinMenu, "MenuComplete", true},
        {GameState::PrePlayBanner, "PrePlayBanner", false},
    };
    for (const Case& c : cases) {
        leaderboardCalls = 0;
        GameEvent::SetGameStatus(c.phase);
        EXPECT_TRUE(Shown(c.panel)) << c.panel;
        EXPECT_EQ(leaderboardCalls, c.leaderboard ? 1 : 0) << c.panel;
        // Each panel is hidden by hand, so the next case and the closing loop see only what a
        // phase change opens.
        Object(c.panel)->SetActive(false);
    }
    // The callback is static and captures a local by reference, so it must be cleared before the
    // test returns.
    MenuManager::OnMenuLeadboard = nullptr;
    GameEvent::SetGameStatus(GameState::Playing);
    for (const Case& c : cases) EXPECT_FALSE(Shown(c.panel)) << "other phases open nothing";
}

TEST_F(MenuFlow, ContinuingWithTooFewGemsOpensTheGemShopAndKeepsTheMoves) {
    EnterLevel();
    LevelEditorBase::THIS->FailedCost = 10;
    InitScript::Instance->SetGems(5);
    LevelData::SetLimitAmount(0.0F);
    GameEvent::SetGameStatus(GameState::PreFailed);
    ASSERT_TRUE(Shown("PreFailedBanner"));
    Handler("PreFailedBanner").Play();
    EXPECT_TRUE(Shown("MenuCurrencyShop"));
    EXPECT_TRUE(Shown("PreFailedBanner"));
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 0.0F);
    EXPECT_EQ(InitScript::Gems, 5);

    InitScript::Instance->SetGems(25);
    Handler("PreFailedBanner").Play();
    // 25 gems less the cost of 10 leave 15, and the limit goes from 0 to ExtraFailedMoves.
    EXPECT_EQ(InitScript::Gems, 15);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), static_cast<float>(LevelEditorBase::THIS->ExtraFailedMoves));
    EXPECT_FALSE(Shown("PreFailedBanner"));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitAfterClose);
}

TEST_F(MenuFlow, GivingUpCostsALifeAndTheFailedPanelLeadsToTheMap) {
    EnterLevel();
    ASSERT_EQ(InitScript::Lifes, 5);
    GameEvent::SetGameStatus(GameState::PreFailed);
    // Closing the offer counts as refusing it: one of the 5 lives is spent and stored before the
    // failed panel's own close loads the map.
    Handler("PreFailedBanner").CloseMenu();
    EXPECT_FALSE(Shown("PreFailedBanner"));
    EXPECT_TRUE(Shown("MenuGameOver"));
    EXPECT_EQ(InitScript::Lifes, 4);
    EXPECT_EQ(store().GetInt(StoreKeys::Lifes), 4);
    Handler("MenuGameOver").CloseMenu();
    FinishLoad();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "map");
    EXPECT_EQ(InitScript::Lifes, 4) << "the map's profile reads the spent life back";
}

TEST_F(MenuFlow, QuittingALevelCostsALifeThatIsNeverGivenBack) {
    // The run down to 1 includes the last life, after which 0 is stored and must still be 0 once
    // the map has loaded.
    for (const int lifes : {5, 3, 1}) {
        EnterLevel();
        SetLives(lifes);
        GameEvent::SetGameStatus(GameState::Pause);
        ASSERT_TRUE(Shown("MenuPause"));
        Handler("MenuPause").Quit();
        // Checked before the load finishes, since the map's profile takes its lives from the
        // store; a life spent only in memory would come back there.
        EXPECT_EQ(store().GetInt(StoreKeys::Lifes), lifes - 1) << lifes << ": spent and stored on leaving";
        FinishLoad();
        EXPECT_EQ(engine_->scenes().activeSceneName(), "map");
        EXPECT_EQ(InitScript::Lifes, lifes - 1) << lifes;
    }
}

TEST_F(MenuFlow, RestartNeedsALife) {
    EnterLevel();
    SetLives(0);
    Handler("MenuGameOver").RestartLevel();
    EXPECT_TRUE(Shown("MenuLifeShop"));
    EXPECT_FALSE(engine_->scenes().loadPending());
    SetLives(1);
    // One life is enough on this panel, whereas a restart out of a paused level is refused with
    // one.
    Handler("MenuGameOver").RestartLevel();
    EXPECT_TRUE(engine_->scenes().loadPending());
}

TEST_F(MenuFlow, ClosingThePauseResumesAfterTheWait) {
    EnterLevel();
    GameEvent::SetGameStatus(GameState::Pause);
    Handler("MenuPause").CloseMenu();
    EXPECT_FALSE(Shown("MenuPause"));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitAfterClose);
}

/// A rate address for the run of one test (the prompt shows only with one).
struct RateLinkFor {
    RateLinkFor() { setenv("BOBBLIMO_RATE_LINK", "https://bobblimo.example/rate", 1); }
    ~RateLinkFor() { unsetenv("BOBBLIMO_RATE_LINK"); }
    // A copy's destructor would remove the variable while the first object still counts on it.
    RateLinkFor(const RateLinkFor&) = delete;
    RateLinkFor& operator=(const RateLinkFor&) = delete;
};

TEST_F(MenuFlow, TheRatePromptShowsWhenTheCountdownEnds) {
    const RateLinkFor link;
    // A profile that has been launched before, so the first launch does not write its starting
    // values over the ones set here.
    store().SetInt(StoreKeys::Lauched, 1);
    store().SetInt(StoreKeys::Lifes, 5);
    store().SetInt(StoreKeys::RateUsLaterSequeneNo, 3);
    store().SetInt(StoreKeys::Won, 1);
    Load("map");
    EXPECT_FALSE(Shown("RateUsPannel"));
    EXPECT_EQ(store().GetInt(StoreKeys::RateUsLaterSequeneNo), 2);
    store().SetInt(StoreKeys::RateUsLaterSequeneNo, 1);
    // It opens on the map as the player comes back from a won level.
    store().SetInt(StoreKeys::Won, 1);
    Load("map");
    EXPECT_TRUE(Shown("RateUsPannel"));
    const int next = store().GetInt(StoreKeys::RateUsLaterSequeneNo);
    EXPECT_GE(next, 5);
    EXPECT_LE(next, 19);
}

TEST_F(MenuFlow, TheRateRestartCoversFiveToNineteen) {
    const RateLinkFor link;
    store().SetInt(StoreKeys::Won, 1);
    Load("map");
    std::vector<bool> seen(20, false);
    // With 15 possible values drawn evenly, the chance that 400 draws miss a given one is
    // (14/15)^400, about one in a million million.
    for (int i = 0; i < 400; ++i) {
        // The count goes back to 1 on each pass, so each call ends the countdown and draws again.
        store().SetInt(StoreKeys::RateUsLaterSequeneNo, 1);
        Menus().RateUs();
        const int next = store().GetInt(StoreKeys::RateUsLaterSequeneNo);
        // These must stop the test, because the number indexes seen right after.
        ASSERT_GE(next, 5);
        ASSERT_LE(next, 19);
        seen[static_cast<std::size_t>(next)] = true;
    }
    for (int v = 5; v <= 19; ++v) EXPECT_TRUE(seen[static_cast<std::size_t>(v)]) << v;
}

TEST_F(MenuFlow, TheFirstTutorialShowsOnce) {
    EnterLevel();
    Menus().ShowTutorial();
    EXPECT_TRUE(Shown("MenuTutorial"));
    EXPECT_EQ(store().GetInt(StoreKeys::TutorialOne), 1);
    Object("MenuTutorial")->SetActive(false);
    Menus().ShowTutorial();
    EXPECT_FALSE(Shown("MenuTutorial"));
}

TEST(TutorialTable, LevelsWithAndWithoutAnEntry) {
    // Levels 1 to 8 take the entries 0 to 7 in order; after that the entries go on without gaps
    // while the levels skip, so 11 takes entry 8.
    for (int level = 1; level <= 8; ++level) EXPECT_EQ(Tutorial::EntryForLevel(level), level - 1);
    const std::pair<int, int> later[] = {{11, 8}, {15, 9}, {17, 10}, {26, 11}, {41, 12}};
    for (const auto& [level, entry] : later) EXPECT_EQ(Tutorial::EntryForLevel(level), entry) << level;
    // A level without an entry gives no value at all instead of a special number; 10 and 12, on
    // both sides of 11, check that a near match does not count.
    for (const int level : {0, 9, 10, 12, 30, 42}) EXPECT_FALSE(Tutorial::EntryForLevel(level).has_value()) << level;
}

TEST_F(MenuFlow, ALevelWithoutATutorialGoesStraightToPlay) {
    for (const int level : {9, 10, 12, 30}) {
        EnterLevel();
        // The stored level is changed after the scene is up, because the tutorial looks it up when
        // its panel is activated and stepped, not when the scene loads.
        store().SetInt(StoreKeys::OpenLevel, level);
        Object("MenuTutorial")->SetActive(true);
        engine_->Step();
        EXPECT_FALSE(Shown("MenuTutorial")) << level;
        EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing) << level;
    }
    EnterLevel();
    store().SetInt(StoreKeys::OpenLevel, 3);
    Object("MenuTutorial")->SetActive(true);
    engine_->Step();
    EXPECT_TRUE(Shown("MenuTutorial"));
    const auto& tutorial = *Object("MenuTutorial")->GetComponent<Tutorial>();
    EXPECT_EQ(tutorial.label->text, tutorial.labels[2]);
}

TEST_F(MenuFlow, RefillingLivesForGems) {
    Load("map");
    SetLives(2);
    InitScript::Instance->SetGems(5);
    Menus().ShowLifeShop();
    engine::GameObject& refill = *Object("Refill");
    // The price comes from the text under the Refill object that is passed in: 12 gems, so 5 are
    // too few and 20 leave 8.
    Handler("MenuLifeShop").BuyLife(refill);
    EXPECT_TRUE(Shown("MenuCurrencyShop")) << "12 gems needed, 5 held";
    EXPECT_EQ(InitScript::Lifes, 2);
    EXPECT_TRUE(Shown("MenuLifeShop"));
    InitScript::Instance->SetGems(20);
    Handler("MenuLifeShop").BuyLife(refill);
    EXPECT_EQ(InitScript::Gems, 8);
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_FALSE(Shown("MenuLifeShop"));
}

TEST_F(MenuFlow, TheLifeShopOpensOnlyBelowFullLives) {
    Load("map");
    Handler("MenuPlay").BuyLifeShop();
    EXPECT_FALSE(Shown("MenuLifeShop"));
    SetLives(4);
    Handler("MenuPlay").BuyLifeShop();
    EXPECT_TRUE(Shown("MenuLifeShop"));
}

TEST_F(MenuFlow, SoundAndMusicSwitches) {
    Load("map");
    Object("MenuSettings")->SetActive(true);
    // The first child of each switch is its off mark: active means the music or the sound is off.
    engine::GameObject& musicOff = Object("MusicOn")->transform().children().front()->gameObject();
    engine::GameObject& soundOff = Object("SoundOn")->transform().children().front()->gameObject();
    EXPECT_FALSE(musicOff.activeSelf()) << "music on after the first launch";
    EXPECT_FALSE(soundOff.activeSelf());
    AnimationManager& settings = Handler("MenuSettings");

    settings.MusicOff(musicOff);
    EXPECT_TRUE(musicOff.activeSelf());
    EXPECT_FLOAT_EQ(store().GetFloat(StoreKeys::Music), 0.0F);
    settings.SoundOff(soundOff);
    EXPECT_TRUE(soundOff.activeSelf());
    EXPECT_EQ(store().GetInt(StoreKeys::Sound), 0);

    // Reopening the panel shows the stored switches.
    Object("MenuSettings")->SetActive(false);
    // Both marks are put in the wrong state on purpose; only reading the store when the panel
    // opens can turn them on again.
    musicOff.SetActive(false);
    soundOff.SetActive(false);
    Object("MenuSettings")->SetActive(true);
    EXPECT_TRUE(musicOff.activeSelf());
    EXPECT_TRUE(soundOff.activeSelf());

    // Despite their names the two calls toggle: the first pair switched off, this pair switches on
    // again.
    settings.MusicOff(musicOff);
    settings.SoundOff(soundOff);
    EXPECT_FALSE(musicOff.activeSelf());
    EXPECT_FALSE(soundOff.activeSelf());
    EXPECT_FLOAT_EQ(store().GetFloat(StoreKeys::Music), 1.0F);
    EXPECT_EQ(store().GetInt(StoreKeys::Sound), 1);
}

TEST_F(MenuFlow, TheBackKeyClosesTheOpenPanel) {
    Load("map");
    Object("MenuSettings")->SetActive(true);
    engine_->input().QueueKeyDown(engine::Key::Escape);
    engine_->Step();
    EXPECT_FALSE(Shown("MenuSettings"));
    engine_->input().QueueKeyUp(engine::Key::Escape);
    engine_->Step();
}

TEST_F(MenuFlow, SettingsLinksOpenOnlyWebAddresses) {
    Load("map");
    auto& links = *Object("MenuSettings")->GetComponent<SettingHandel>();
    auto opener = std::make_shared<LocalWebOpener>();
    links.webOpener = opener;
    links.PrivacyLink = "https://bobblimo.example/privacy";
    links.SupportLink = "javascript:alert(1)";
    links.TwiterFollow = "file:///etc/passwd";
    links.FaceBookLikeLink = "HTTP://bobblimo.example/like";
    links.marketMoreStoreAddress = "";
    // Of the five links two reach the opener, with their text unchanged: the https one and the one
    // with its scheme in capitals. The script, the file and the empty address are not opened.
    links.PrivacyPolices();
    links.SupportFn();
    links.TwiterFollowFn();
    links.FaceBookLikeFn();
    links.MoreApp();
    EXPECT_EQ(opener->opened(),
              (std::vector<std::string>{"https://bobblimo.example/privacy", "HTTP://bobblimo.example/like"}));
    EXPECT_TRUE(log.Contains("javascript:alert(1)")) << "a refused address is logged";
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
    // The cases vary the letter case of the scheme, leave out the host, use other schemes, and put
    // a space or control character inside, at the end or in front; of these only the change of
    // letter case is accepted.
    const std::pair<const char*, bool> cases[] = {
        {"https://a.example/x?y=1", true}, {"http://a.example", true},
        {"HtTpS://a.example", true},       {"https://", false},
        {"https:///path", false},          {"ftp://a.example", false},
        {"market://details?id=x", false},  {"javascript:alert(1)", false},
        {"https://a.example/a b", false},  {"https://a.example/\n", false},
        {"https://a.example/\x01", false}, {"", false},
        {"intent://x#Intent;end", false},  {" https://a.example", false},
    };
    for (const auto& [address, ok] : cases) EXPECT_EQ(IWebOpener::IsWebAddress(address), ok) << address;
}

}  // namespace
}  // namespace bobblimo
