/*
 * Calls the panel operations one by one, among them less common ones such as a title panel's Play
 * or a refill with an unreadable price. An operation acts on its handler's own panel or on an
 * object passed in, and its result shows in the phase, the lives, the pending scene load or the
 * visible panels. Where an operation changes the scene or resumes play after a wait, frames have
 * to run before the result can be read. Tests that need a level enter it through the map, as a
 * player does.
 */
#include <functional>
#include <string>

#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/progress/menus/MenuWidgets.hpp"
#include "game/progress/menus/PurchasedMenu.hpp"
#include "game/scenes/MapSceneFixture.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;
using testing::MapSceneFixture;

class PanelOperations : public MapSceneFixture {
protected:
    void EnterLevel() {
        Load("map");
        ASSERT_TRUE(InitScript::Instance->OnLevelClicked(1));
        Handler("MenuPlay").Play();
        FinishLoad();
        ASSERT_EQ(engine_->scenes().activeSceneName(), "game");
    }
};

TEST_F(PanelOperations, PlayOnATitlePanelGoesToTheMap) {
    EnterLevel();
    // Play chooses what to do by the panel it sits on, so a panel with the title's name is built
    // here and given a handler of its own.
    engine::GameObject& title = MenuWidgets::Panel(engine_->scenes().activeScene(), *Object("Canvas"), "PlayMain");
    title.SetActive(true);
    auto& handler = title.AddComponent<AnimationManager>();
    handler.Play();
    EXPECT_TRUE(Shown("Loading"));
    FinishLoad();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "map");
}

TEST_F(PanelOperations, PlayOnAnyOtherPanelDoesNothing) {
    Load("map");
    Object("MenuSettings")->SetActive(true);
    Handler("MenuSettings").Play();
    EXPECT_TRUE(Shown("MenuSettings"));
    EXPECT_FALSE(engine_->scenes().loadPending());
}

TEST_F(PanelOperations, TheVideoContinueAddsTwoMovesAndResumes) {
    EnterLevel();
    LevelData::SetLimitAmount(0.0F);
    GameEvent::SetGameStatus(GameState::PreFailed);
    // On this panel ShowAds leaves the panel open, as GoOnFailed still has to be called on it.
    Handler("PreFailedBanner").ShowAds();
    EXPECT_TRUE(Shown("PreFailedBanner")) << "the offer stays while the video runs";
    Handler("PreFailedBanner").GoOnFailed();
    // The limit was 0 and the video adds 2; the continue paid with gems adds ExtraFailedMoves
    // instead.
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 2.0F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitAfterClose);
    EXPECT_FALSE(Shown("PreFailedBanner"));
    // At 60 frames a second this is a little over one second, enough to outlast the wait.
    engine_->RunFrames(70);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing) << "the game resumes after the wait";
}

TEST_F(PanelOperations, ShowAdsClosesEveryOtherPanel) {
    Load("map");
    Menus().ShowCurrencyShop();
    Handler("MenuCurrencyShop").ShowAds();
    EXPECT_FALSE(Shown("MenuCurrencyShop"));
}

TEST_F(PanelOperations, ShowGameOverSwapsTheOfferForTheFailedPanel) {
    EnterLevel();
    GameEvent::SetGameStatus(GameState::PreFailed);
    Handler("PreFailedBanner").ShowGameOver();
    EXPECT_FALSE(Shown("PreFailedBanner"));
    EXPECT_TRUE(Shown("MenuGameOver"));
    EXPECT_EQ(InitScript::Lifes, 5) << "forcing the panel open spends nothing by itself";
}

TEST_F(PanelOperations, LoseLifeAndGoMapSpendsOne) {
    EnterLevel();
    Handler("MenuPause").LoseLifeAndGoMap();
    FinishLoad();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "map");
    EXPECT_EQ(InitScript::Lifes, 4);
}

TEST_F(PanelOperations, QuitOnTheMapQuitsTheApplication) {
    Load("map");
    // Outside a level Quit ends the application and costs no life; in a paused level the same call
    // goes back to the map.
    Handler("MenuSettings").Quit();
    EXPECT_TRUE(engine_->quitRequested());
    EXPECT_EQ(InitScript::Lifes, 5);
}

TEST_F(PanelOperations, ShowSettingsTogglesAndShowMenuShows) {
    Load("map");
    engine::GameObject& settings = *Object("MenuSettings");
    // These operations act on the object they are given, so the handler of an unrelated panel will
    // do.
    AnimationManager& any = Handler("MenuPlay");
    any.ShowSettings(settings);
    EXPECT_TRUE(settings.activeSelf());
    any.ShowSettings(settings);
    EXPECT_FALSE(settings.activeSelf());
    any.ShowMenu(*Object("RewardPopup"));
    EXPECT_TRUE(Shown("RewardPopup"));
    any.ShowLoading(*Object("Loading"));
    EXPECT_TRUE(Shown("Loading"));
}

TEST_F(PanelOperations, PauseAndPlayTutorialSetThePhase) {
    EnterLevel();
    Handler("MenuTutorial").Pause();
    EXPECT_TRUE(Shown("MenuPause"));
    Object("MenuPause")->SetActive(false);
    Handler("MenuTutorial").PlayTutorial();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
}

TEST_F(PanelOperations, APurchasedBoostShowsItsPictureAndText) {
    EnterLevel();
    auto& purchased = *Object("MenuPurchased")->GetComponent<PurchasedMenu>();
    // Pictures and strings share one index: colour 0, aim 1, extra 2. The cases ask for 2, 0 and
    // 1, so entries taken in call order would show the wrong ones.
    purchased.sprites = {"boost_colour", "boost_aim", "boost_extra"};
    purchased.icon = &Object("MenuPurchased")->AddComponent<engine::UIImage>();
    const std::pair<BoostType, int> cases[] = {
        {BoostType::ExtraSwitchBallsBoost, 2}, {BoostType::ColorBallBoost, 0}, {BoostType::AimBoost, 1}};
    for (const auto& [boost, entry] : cases) {
        Object("MenuPurchased")->SetActive(false);
        Menus().ShowPurchased(boost);
        EXPECT_TRUE(Shown("MenuPurchased"));
        EXPECT_EQ(purchased.icon->sprite, purchased.sprites[static_cast<std::size_t>(entry)]);
        EXPECT_EQ(purchased.text->text, purchased.strings[static_cast<std::size_t>(entry)]);
        EXPECT_FLOAT_EQ(purchased.icon->transform().localScale().x, 2.0F);
    }
}

TEST_F(PanelOperations, ABrokenRefillPriceIsLoggedAndChangesNothing) {
    Load("map");
    // Leaves 3 of 5, so that a refill made in spite of the bad price would show.
    InitScript::Instance->SpendLife(2);
    engine::GameObject& refill = *Object("Refill");
    // The price is parsed from this text, and a word in place of digits has to stop the purchase
    // before a life is added.
    refill.transform().Find("PriceRefill")->gameObject().GetComponent<engine::Text>()->text = "twelve";
    Handler("MenuLifeShop").BuyLife(refill);
    EXPECT_EQ(InitScript::Lifes, 3);
    EXPECT_TRUE(log.Contains("PriceRefill"));
}

TEST_F(PanelOperations, TheBannerBeforePlayEndsByItselfOrWhenClosed) {
    EnterLevel();
    struct Case {
        const char* how;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"its own end", [this] { engine_->RunFrames(100); }},
        {"closed", [this] { Handler("PrePlayBanner").CloseMenu(); }},
        {"the back key",
         [this] {
             engine_->input().QueueKeyDown(engine::Key::Escape);
             engine_->Step();
             engine_->input().QueueKeyUp(engine::Key::Escape);
             engine_->Step();
         }},
    };
    // The ways of ending run one after another in the same scene, so each must leave the banner
    // able to open again for the next.
    for (const Case& c : cases) {
        store().SetInt(StoreKeys::TutorialOne, 1);  // no first tutorial in the way
        GameEvent::SetGameStatus(GameState::PrePlayBanner);
        ASSERT_TRUE(Shown("PrePlayBanner")) << c.how;
        c.end();
        EXPECT_FALSE(Shown("PrePlayBanner")) << c.how;
        EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing) << c.how << ": the tutorial phase turns into play";
    }
}

}  // namespace
}  // namespace bobblimo
