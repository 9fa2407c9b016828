// What a player meets around a level: the pre-level panel, boosts bought on the map, panels over
// panels, prices, the pause, and the music. Real scenes, presses where the buttons are drawn.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIInput.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/playfield/Ball.hpp"
#include "game/common/SoundBase.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/menus/MapNotice.hpp"
#include "game/scenes/PlayerFlowFixture.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;

// Drives the map and level scenes by presses and taps and reads back what the panels show, what
// the gem count holds and which sounds were played. The cases reach a panel either with PickLevel
// on the map or with EnterAndPlay inside a level, then follow presses from one panel to the next;
// Shown tells whether a panel is open, FrontPanel which open one is on top. Much of the state sits
// in statics such as InitScript, BoostVariables, LevelData and mainscript::Instance. Gems are
// therefore set through InitScript::Instance only after a scene has been opened.
class PlayerPanels : public testing::PlayerFlowFixture {};

TEST_F(PlayerPanels, ThePreLevelPanelSaysWhichLevelWhatItAsksAndTheBestScore) {
    // Score and stars go into the store before the level is picked, so they are there when the
    // panel is filled in.
    store().SetInt(StoreKeys::LevelScore(1), 1234);
    Stars(1, 2);
    PickLevel(1);
    EXPECT_EQ(TextOf("MenuPlay", "Title"), "Level 1");
    EXPECT_EQ(TextOf("MenuPlay", "Goal"), "Clear the top");
    EXPECT_EQ(Part("MenuPlay", "GoalIcon")->GetComponent<engine::UIImage>()->sprite, "target_top");
    EXPECT_EQ(TextOf("MenuPlay", "Moves"), std::to_string(static_cast<int>(LevelData::LimitAmount())) + " moves");
    // Guards the comparison above, which a limit of 0 would also pass with "0 moves".
    EXPECT_GT(LevelData::LimitAmount(), 0.0F);
    EXPECT_EQ(TextOf("MenuPlay", "Score"), "Best score: 1234");
    // Two stars were stored, so the second is lit and the third is not; checking both pins the
    // count from either side.
    EXPECT_TRUE(Part("MenuPlay", "Star2")->activeSelf());
    EXPECT_FALSE(Part("MenuPlay", "Star3")->activeSelf());

    Press("MenuPlay", "Close");
    Tap(ScreenAt(2));
    ASSERT_TRUE(Shown("MenuPlay"));
    EXPECT_EQ(TextOf("MenuPlay", "Title"), "Level 2");
    // Nothing was stored for level 2, so the 1234 shown for level 1 must not linger when the panel
    // opens again.
    EXPECT_EQ(TextOf("MenuPlay", "Score"), "No best score yet");
}

TEST_F(PlayerPanels, TheReadyBannerShowsTheGoalToo) {
    PickLevel(1);
    Press("MenuPlay", "Play");
    FinishLoad();
    // The banner may take some frames to come up after the load; the limit of 300 makes a missing
    // one fail instead of hanging.
    ASSERT_TRUE(engine_->RunUntil([this] { return Shown("PrePlayBanner"); }, 300));
    EXPECT_EQ(TextOf("PrePlayBanner", "GoalText"), "Clear the top");
}

TEST_F(PlayerPanels, ABoostBoughtOnTheMapCarriesIntoTheLevel) {
    PickLevel(1);
    InitScript::Instance->SetGems(100);
    // The part must not exist at all on the map; a hidden one would fail here.
    EXPECT_EQ(Part("MenuPlay", "BoostColor"), nullptr) << "the colour bubble is sold in the level only";

    Press("MenuPlay", "BoostAim");
    ASSERT_TRUE(Shown("MenuBoostShop"));
    EXPECT_EQ(FrontPanel(), "MenuBoostShop") << "opened over the pre-level panel, it is in front";
    EXPECT_EQ(TextOf("MenuBoostShop", "Title"), "Long aim");
    EXPECT_EQ(TextOf("MenuBoostShop", "Buy/Price"), "35");
    EXPECT_NE(Part("MenuBoostShop", "Buy/GemIcon"), nullptr);

    // Other coin sounds may have been played already, so the purchase is measured as a difference
    // from this count.
    const int coinsBefore = Sounds().CountPlayed("coins");
    Press("MenuBoostShop", "Buy");
    // 100 gems less the price of 35 leaves 65.
    EXPECT_EQ(InitScript::Gems, 65);
    EXPECT_EQ(Sounds().CountPlayed("coins"), coinsBefore + 1) << "spending gems sounds";
    ASSERT_TRUE(Shown("MenuPurchased"));
    EXPECT_EQ(Part("MenuPurchased", "Icon")->GetComponent<engine::UIImage>()->sprite, "boost_aim");
    Press("MenuPurchased", "OK");
    // The check mark is what the player sees and AimBoost is the state behind it; both have to
    // change, and both are asked again inside the level.
    EXPECT_TRUE(Part("MenuPlay", "BoostAim/Check")->activeSelf());
    EXPECT_TRUE(BoostVariables::AimBoost);

    Press("MenuPlay", "BoostAim");
    // A second sale would open the shop again or take another 35 and leave 30.
    EXPECT_FALSE(Shown("MenuBoostShop")) << "bought once, it is not sold again for this level";
    EXPECT_EQ(InitScript::Gems, 65);

    Press("MenuPlay", "Play");
    FinishLoad();
    ASSERT_EQ(engine_->scenes().activeSceneName(), "game");
    ReachPlay();
    EXPECT_TRUE(BoostVariables::AimBoost) << "the long aim goes on in the level";
    EXPECT_TRUE(Part("CanvasPowerups", "BoostAim/Check")->activeSelf());
}

TEST_F(PlayerPanels, TooFewGemsOpensTheGemShopInFrontAndClosingItShowsTheBoostAgain) {
    EnterAndPlay(1);
    InitScript::Instance->SetGems(5);
    Press("CanvasPowerups", "BoostColor");
    ASSERT_TRUE(Shown("MenuBoostShop"));
    EXPECT_EQ(TextOf("MenuBoostShop", "Title"), "Colour bubble");
    // Five gems do not cover the boost, so Buy leads on to the gem shop and the count stays at 5.
    Press("MenuBoostShop", "Buy");
    ASSERT_TRUE(Shown("MenuCurrencyShop"));
    EXPECT_EQ(FrontPanel(), "MenuCurrencyShop");
    EXPECT_EQ(InitScript::Gems, 5);
    Press("MenuCurrencyShop", "Close");
    // The boost shop stayed open underneath, so closing the gem shop brings it back to the front
    // and the player can try again.
    EXPECT_EQ(FrontPanel(), "MenuBoostShop");
}

TEST_F(PlayerPanels, TheColourBubbleIsSeenInTheLauncher) {
    EnterAndPlay(1);
    InitScript::Instance->SetGems(100);
    Press("CanvasPowerups", "BoostColor");
    Press("MenuBoostShop", "Buy");
    ASSERT_TRUE(Shown("MenuPurchased"));
    EXPECT_EQ(Part("MenuPurchased", "Icon")->GetComponent<engine::UIImage>()->sprite, "boost_color_ball");
    Press("MenuPurchased", "OK");
    // A few frames pass before the launcher is read, so that the bought bubble can get there.
    engine_->RunFrames(3);
    Ball* launcher = mainscript::Instance->lauchingBall.get();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(launcher->colorBoost);
    EXPECT_TRUE(launcher->sprite()->enabled()) << "the rainbow bubble shows in the launcher, not a plain one in hand";
}

TEST_F(PlayerPanels, EveryButtonThatSpendsGemsShowsItsPrice) {
    EnterAndPlay(1);
    // Using up the moves and setting the status directly brings the banner up without playing the
    // level to its end.
    LevelData::SetLimitAmount(0.0F);
    GameEvent::SetGameStatus(GameState::PreFailed);
    ASSERT_TRUE(Shown("PreFailedBanner"));
    // Compared with the configured cost, so a change of price does not break the case.
    EXPECT_EQ(TextOf("PreFailedBanner", "Play/Price"), std::to_string(LevelEditorBase::THIS->FailedCost));
    EXPECT_TRUE(Part("PreFailedBanner", "Play/GemIcon")->activeInHierarchy());
    // No press has opened the life shop here, so its price must already be written; for the same
    // reason the gem icon is only asked to exist, not to be active.
    EXPECT_EQ(TextOf("MenuLifeShop", "Refill/PriceRefill"), std::to_string(LevelEditorBase::THIS->CostIfRefill));
    EXPECT_NE(Part("MenuLifeShop", "Refill/GemIcon"), nullptr);
}

TEST_F(PlayerPanels, PauseHoldsTheShotInFlightAndEscapeResumes) {
    EnterAndPlay(1);
    Fire();
    ASSERT_TRUE(engine_->RunUntil([] { return static_cast<bool>(mainscript::Instance->newBall2); }, 30)) << "no shot in flight";
    engine_->Step();
    Ball* shot = nullptr;
    // The shot in flight is told from the other balls by setTarget; if several had it, the last
    // one found would be used.
    for (Ball* b : engine_->FindObjectsOfType<Ball>())
        if (b->setTarget) shot = b;
    ASSERT_NE(shot, nullptr);
    Press("Canvas", "PauseButton");
    ASSERT_TRUE(Shown("MenuPause"));
    // A copy of the position, taken once the pause is open; a reference would follow the ball and
    // the comparison below would prove nothing.
    const engine::Vec3 held = shot->transform().position();
    engine_->RunFrames(60);
    EXPECT_EQ(shot->transform().position().x, held.x);
    EXPECT_EQ(shot->transform().position().y, held.y) << "the shot stands still while paused";

    engine_->input().QueueKeyDown(engine::Key::Escape);
    engine_->Step();
    // The release gets a frame of its own, so that the key is not left held for what follows.
    engine_->input().QueueKeyUp(engine::Key::Escape);
    engine_->Step();
    EXPECT_FALSE(Shown("MenuPause")) << "Escape on the pause panel resumes";
    // Play need not be back on the very next frame, so the status is awaited for up to 600 frames
    // before the time scale is checked.
    ASSERT_TRUE(engine_->RunUntil([] { return GameEvent::GameStatus() == GameState::Playing; }, 600));
    EXPECT_EQ(engine_->time().timeScale(), 1.0F);
}

TEST_F(PlayerPanels, AnEscapeTapQuickerThanAFrameOpensThePauseAndAnotherResumes) {
    // A window's key press and release can both arrive between two frames.
    EnterAndPlay(1);
    // Both events are queued before the first Step and so reach the same frame. The second Step
    // gives a press that was wrongly taken twice the chance to close the panel it has just opened.
    const auto tap = [this] {
        engine_->input().QueueKeyDown(engine::Key::Escape);
        engine_->input().QueueKeyUp(engine::Key::Escape);
        engine_->Step();
        engine_->Step();
    };
    tap();
    ASSERT_TRUE(Shown("MenuPause")) << "the tap opens the pause and does not close it at once";
    engine_->RunFrames(10);
    EXPECT_TRUE(Shown("MenuPause"));
    tap();
    EXPECT_FALSE(Shown("MenuPause")) << "the next tap resumes";
    ASSERT_TRUE(engine_->RunUntil([] { return GameEvent::GameStatus() == GameState::Playing; }, 600));
}

TEST_F(PlayerPanels, ThePauseButtonDoesNothingOverAnotherPanel) {
    EnterAndPlay(1);
    GameEvent::SetGameStatus(GameState::WinMenu);
    ASSERT_TRUE(Shown("MenuComplete"));
    // Taps the spot where the button is drawn, as a player would with the win panel lying over it.
    Tap(Centre(*Part("Canvas", "PauseButton")));
    engine_->Step();
    EXPECT_FALSE(Shown("MenuPause"));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WinMenu);
}

TEST_F(PlayerPanels, TheBackKeyClosesTheFrontPanelOnly) {
    PickLevel(1);
    // With no gems, Buy leads to the gem shop, which leaves three panels stacked: pre-level, boost
    // shop and gem shop.
    InitScript::Instance->SetGems(0);
    Press("MenuPlay", "BoostAim");
    Press("MenuBoostShop", "Buy");
    ASSERT_EQ(FrontPanel(), "MenuCurrencyShop");
    engine_->input().QueueKeyDown(engine::Key::Escape);
    // Exactly one frame runs with the key down before the checks, so a key that closed one panel
    // after another within a frame would be caught.
    engine_->Step();
    EXPECT_FALSE(Shown("MenuCurrencyShop"));
    EXPECT_TRUE(Shown("MenuBoostShop")) << "one panel a frame, the front one";
    EXPECT_TRUE(Shown("MenuPlay"));
    engine_->input().QueueKeyUp(engine::Key::Escape);
    engine_->Step();
}

TEST_F(PlayerPanels, EverySceneLoopsItsMusicAtTheStoredVolumes) {
    Load("map");
    // Looks the object up at every call, so the same lambda serves the map and later the game
    // scene without holding on to a pointer from the scene before.
    auto musicOf = [this] { return Object("Music")->GetComponent<engine::AudioSource>(); };
    ASSERT_NE(musicOf(), nullptr);
    EXPECT_TRUE(musicOf()->isPlaying());
    EXPECT_EQ(musicOf()->volume(), 1.0F);
    bool looped = false;
    // Clip, loop and music must hold for one and the same entry; an unlooped start of the clip
    // does not count.
    for (const auto& s : Sounds().played()) looped = looped || (s.clip == kMusicClip && s.loop && s.music);
    EXPECT_TRUE(looped);

    // Music and sound switched off, then into a level: both scenes start quiet.
    store().SetFloat(StoreKeys::Music, 0.0F);
    // Changed in the store while the map is still open, so the level scene has to pick the values
    // up when it starts.
    store().SetInt(StoreKeys::Sound, 0);
    Tap(ScreenAt(1));
    Press("MenuPlay", "Play");
    FinishLoad();
    ASSERT_EQ(engine_->scenes().activeSceneName(), "game");
    ASSERT_NE(musicOf(), nullptr);
    EXPECT_TRUE(musicOf()->isPlaying());
    // The source keeps playing at volume 0: music that is switched off is silenced, not stopped.
    EXPECT_EQ(musicOf()->volume(), 0.0F);
    EXPECT_EQ(SoundBase::Instance->audioSource->volume(), 0.0F);

    const int started = Sounds().CountPlayed(kMusicClip);
    engine_->SendApplicationFocus(false);
    engine_->SendApplicationFocus(true);
    // The count rises by two over the loss and the return of focus together.
    EXPECT_EQ(Sounds().CountPlayed(kMusicClip), started + 2) << "focus starts the loop again";
}

}  // namespace
}  // namespace bobblimo

namespace bobblimo {
namespace {

TEST_F(PlayerPanels, ALevelThatFailsToLoadSaysSoOnTheMap) {
    Load("map");
    EXPECT_FALSE(Shown("Notice")) << "nothing to say on an ordinary start";
    // The text exists but is no level, so this is a level that cannot be read rather than one that
    // is absent.
    engine_->resources().AddText("Levels/950", "this is not a level\n");
    store().SetInt(StoreKeys::OpenLevel, 950);
    ASSERT_TRUE(engine_->scenes().LoadScene("game"));
    // The game scene is loaded directly, and the failure has to lead back to the map with the
    // notice up, both within 20 frames.
    ASSERT_TRUE(engine_->RunUntil([this] { return engine_->scenes().activeSceneName() == "map" && Shown("Notice"); }, 20));
    EXPECT_EQ(TextOf("Canvas", "Notice/Text"), "Level 950 could not be loaded");
    // Turns the display time into frames at 60 a second, with five to spare.
    engine_->RunFrames(static_cast<int>(MapNotice::kShowSeconds * 60.0F) + 5);
    EXPECT_FALSE(Shown("Notice")) << "it goes by itself";
    Load("map");
    EXPECT_FALSE(Shown("Notice")) << "shown once";
}

}  // namespace
}  // namespace bobblimo
