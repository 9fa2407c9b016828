/*
 * Carries out the button presses of the panels: closing them, starting and leaving levels,
 * spending gems and lives, and switching sound. Several operations choose their effect by the name
 * of the object they sit on, so renaming a panel in the scene changes what its buttons do. Results
 * leave through GameEvent's status, a scene load, or a shop opened by MenuManager. Lives and gems
 * are changed through InitScript. CloseMenu is the shared way out, which Next and BuyLife also end
 * in.
 */
#include "game/progress/menus/AnimationManager.hpp"

#include <charconv>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/common/SoundBase.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/menus/MapArrival.hpp"
#include "game/progress/menus/MenuComplete.hpp"
#include "game/progress/menus/MenuManager.hpp"
#include "game/progress/menus/MenuSounds.hpp"
#include "game/progress/menus/PanelText.hpp"
#include "game/progress/menus/NewThingPanel.hpp"
#include "game/progress/menus/PreTutorial.hpp"

namespace bobblimo {

using InitScriptName::InitScript;

namespace {

constexpr const char* kGameScene = "game";
constexpr const char* kMapScene = "map";

// Null while no MenuManager is registered, so callers check the result before using it.
MenuManager* Menus() { return MenuManager::Instance.get(); }

void ShowLoadingScreen() {
    if (MenuManager* menus = Menus(); menus != nullptr && menus->Loading) menus->Loading->SetActive(true);
}

int Gems() { return InitScript::Gems; }

// Falls back to a default-built settings object when none is registered, so callers can read costs
// without a null check. The fallback is static, which keeps the returned reference valid.
const LevelEditorBase& Settings() {
    static const LevelEditorBase defaults;
    return LevelEditorBase::THIS != nullptr ? *LevelEditorBase::THIS : defaults;
}

/// The first object named `name` below `root`, depth first, shown or not.
engine::GameObject* FindBelow(engine::GameObject& root, std::string_view name) {
    for (engine::Transform* child : root.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (engine::GameObject* found = FindBelow(child->gameObject(), name)) return found;
    }
    return nullptr;
}

}  // namespace

const std::string& AnimationManager::PanelName() const { return gameObject().name(); }

void AnimationManager::Click() const { MenuSounds::Click(); }

void AnimationManager::Hide() { gameObject().SetActive(false); }

void AnimationManager::OnEnable() {
    // A panel opened from another one comes to the front; closing it shows the one below again.
    transform().SetAsLastSibling();
    if (PlayOnEnable) MenuSounds::Swish(0);
}

void AnimationManager::CloseMenu() {
    // Only a MenuManager on the direct parent hears of the close; a panel nested deeper sends no
    // event.
    if (engine::Transform* parent = transform().parent())
        if (auto* menus = parent->gameObject().GetComponent<MenuManager>()) menus->OnCloseMenuEvent();
    Click();
    const std::string& panel = PanelName();
    // MenuManager answers the GameOver status by showing the failed panel and spending a life, so
    // giving up on this banner costs a life there and not here.
    if (panel == "PreFailedBanner") GameEvent::SetGameStatus(GameState::GameOver);
    // Asking for the map does not end the close: the steps below still run for these two panels.
    if (panel == "MenuComplete" || panel == "MenuGameOver") GoToMap();
    // Closing the banner before play ends it the way its own end does; hidden alone it would
    // leave the level waiting for a banner that is gone.
    if (auto* banner = gameObject().GetComponent<PreTutorial>()) {
        banner->Stop();
        return;
    }
    // Likewise the teaching panel: closing it is "got it".
    if (auto* lessons = gameObject().GetComponent<NewThingPanel>()) {
        lessons->Next();
        return;
    }
    // Only a paused level resumes. In any other status, or outside the game scene, closing a panel
    // leaves the status alone, so a GameOver is not turned back into play.
    if (engine().scenes().activeSceneName() == kGameScene && GameEvent::GameStatus() == GameState::Pause)
        GameEvent::SetGameStatus(GameState::WaitAfterClose);
    MenuSounds::Swish(1);
    Hide();
}

void AnimationManager::Next() {
    Click();
    // From the win panel, the map opens on the next level's panel.
    if (PanelName() == "MenuComplete")
        MapArrival::OpenOnArrival(engine(), engine().store().GetInt(StoreKeys::OpenLevel) + 1);
    // Comes after the request above because closing the win panel loads the map, which looks for
    // that request on arrival. With OpenLevel at 7, the request names level 8.
    CloseMenu();
}

void AnimationManager::Play() {
    Click();
    const std::string& panel = PanelName();
    if (panel == "PreFailedBanner") {
        const LevelEditorBase& settings = Settings();
        // A balance equal to the cost is enough: 12 gems pay a cost of 12, while 11 lead to the
        // gem shop and leave the banner open.
        if (Gems() < settings.FailedCost) {
            BuyGems();
            return;
        }
        if (InitScript::Instance != nullptr) InitScript::Instance->SpendGems(settings.FailedCost);
        // The limit grows before the status changes, so code that reacts to the resume already
        // sees the extra moves.
        LevelData::SetLimitAmount(LevelData::LimitAmount() + static_cast<float>(settings.ExtraFailedMoves));
        GameEvent::SetGameStatus(GameState::WaitAfterClose);
        Hide();
    } else if (panel == "MenuGameOver" || panel == "PlayMain") {
        GoToMap();
    } else if (panel == "MenuPlay") {
        // A life is required here but not taken. It is spent later, on a loss or on leaving the
        // level.
        if (InitScript::Instance != nullptr && InitScript::Instance->GetLife() >= 1) {
            ShowLoadingScreen();
            engine().scenes().LoadScene(kGameScene);
        } else {
            BuyLifeShop();
        }
    }
}

void AnimationManager::Pause() { GameEvent::SetGameStatus(GameState::Pause); }

void AnimationManager::PlayTutorial() { GameEvent::SetGameStatus(GameState::Playing); }

void AnimationManager::RestartLevel() {
    // Restarting a level that is still in play (from the pause panel) leaves it: that costs the
    // life a loss would, and the new attempt needs one more.
    const bool midPlay =
        engine().scenes().activeSceneName() == kGameScene && GameEvent::GameStatus() == GameState::Pause;
    // Mid-play with 2 lives, one is spent and one remains for the new attempt; with 1 life the
    // shop opens and nothing is spent. Outside a paused level 1 life is enough and none is taken.
    if (InitScript::Lifes >= (midPlay ? 2 : 1)) {
        if (midPlay && InitScript::Instance != nullptr) InitScript::Instance->SpendLife(1);
        engine().scenes().LoadScene(engine().scenes().activeSceneName());
    } else {
        BuyLifeShop();
    }
}

void AnimationManager::GoOnFailed() {
    // The limit is raised before the resume, in the same order as the paid continue in Play.
    LevelData::SetLimitAmount(LevelData::LimitAmount() + 2.0F);
    GameEvent::SetGameStatus(GameState::WaitAfterClose);
    Hide();
}

void AnimationManager::GoToMap() {
    Click();
    ShowLoadingScreen();
    engine().scenes().LoadScene(kMapScene);
}

// Takes the life whatever the scene or status, unlike GoToMap, which takes none.
void AnimationManager::LoseLifeAndGoMap() {
    if (InitScript::Instance != nullptr) InitScript::Instance->SpendLife(1);
    GoToMap();
}

void AnimationManager::Quit() {
    if (engine().scenes().activeSceneName() == kGameScene) {
        // Nothing is taken when a level starts, so leaving it mid-play costs the life a loss would.
        if (InitScript::Instance != nullptr) InitScript::Instance->SpendLife(1);
        GoToMap();
    } else {
        engine().Quit();
    }
}

void AnimationManager::BuyGems() {
    Click();
    if (MenuManager* menus = Menus()) menus->ShowCurrencyShop();
}

void AnimationManager::BuyLifeShop() {
    Click();
    // With lives already at the cap, the press only clicks and no shop opens.
    if (InitScript::Lifes < InitScript::CapOfLife)
        if (MenuManager* menus = Menus()) menus->ShowLifeShop();
}

void AnimationManager::BuyLife(engine::GameObject& button) {
    Click();
    engine::GameObject* priceLabel = FindBelow(button, "PriceRefill");
    const std::string priceText = priceLabel != nullptr ? PanelText::Get(*priceLabel) : std::string();
    int price = 0;
    // The whole label has to be a number. "12" gives 12; "12 gems" stops at the space, so `end`
    // falls short of the text's end; an empty or overflowing text sets `error`. A minus sign does
    // parse, hence the separate check for a negative price.
    const auto [end, error] = std::from_chars(priceText.data(), priceText.data() + priceText.size(), price);
    if (priceLabel == nullptr || error != std::errc() || end != priceText.data() + priceText.size() || price < 0) {
        engine().log().Warning("BuyLife: no readable \"PriceRefill\" price under " + button.name());
        return;
    }
    // The price is checked before anything is spent. When gems are short, this panel stays open
    // and no lives are refilled.
    if (Gems() < price) {
        if (MenuManager* menus = Menus()) menus->ShowCurrencyShop();
        return;
    }
    if (InitScript::Instance != nullptr) {
        InitScript::Instance->SpendGems(price);
        InitScript::Instance->RestoreLifes();
    }
    CloseMenu();
}

void AnimationManager::ShowAds() {
    if (PanelName() != "PreFailedBanner") CloseMenu();
}

// Opens the panel directly and sets no GameOver status, so this path does not trigger the life
// that MenuManager spends on that status.
void AnimationManager::ShowGameOver() {
    MenuSounds::GameOver();
    if (engine::GameObject* canvas = engine().FindIncludingInactive("Canvas"))
        if (engine::Transform* failed = canvas->transform().Find("MenuGameOver")) failed->gameObject().SetActive(true);
    Hide();
}

void AnimationManager::ShowSettings(engine::GameObject& menuSettings) {
    Click();
    menuSettings.SetActive(!menuSettings.activeSelf());
}

void AnimationManager::ShowMenu(engine::GameObject& menu) { menu.SetActive(true); }

void AnimationManager::ShowLoading(engine::GameObject& loading) { loading.SetActive(true); }

void AnimationManager::SoundOff(engine::GameObject& off) {
    // Reads the overlay as it was before the press: shown means sound was off, so the volume
    // becomes 1 and the overlay hides on the next line. A second press reverses both.
    const float volume = off.activeSelf() ? 1.0F : 0.0F;
    off.SetActive(volume == 0.0F);
    SoundBase* bank = SoundBase::Instance.get();
    if (bank != nullptr) bank->SetVolume(volume);
    engine::KeyValueStore& store = engine().store();
    store.SetInt(StoreKeys::Sound, static_cast<int>(volume));
    store.Save();
    // AudioSettingsUI sets the mixer to the same two levels when the switch appears, so a change
    // to either level has to be made in both places.
    if (bank != nullptr) bank->SetMixerVolume(store.GetInt(StoreKeys::Sound) != 0 ? 1.0F : -80.0F);
}

void AnimationManager::MusicOff(engine::GameObject& off) {
    const float volume = off.activeSelf() ? 1.0F : 0.0F;
    off.SetActive(volume == 0.0F);
    // Music is set on its own audio source, without SoundBase. A scene with no "Music" object
    // still stores the choice.
    if (engine::GameObject* music = engine().FindIncludingInactive("Music"))
        if (auto* source = music->GetComponent<engine::AudioSource>()) source->SetVolume(volume);
    engine::KeyValueStore& store = engine().store();
    // Stored as a float, while the sound switch is stored as an int; AudioSettingsUI reads each
    // back with the matching type.
    store.SetFloat(StoreKeys::Music, volume);
    store.Save();
}

void AnimationManager::PlaySoundButton() { MenuSounds::Click(); }

// Does nothing on a panel without MenuComplete; on the win panel it starts the star sequence.
void AnimationManager::OnFinished() {
    if (auto* complete = gameObject().GetComponent<MenuComplete>()) complete->OnAnimationFinished();
}

void AnimationManager::FaceBookLogin() {
    Click();
    // The log line only tells that nobody listens; the event is raised either way.
    if (OnFaceBookLogin.Count() == 0) engine().log().Info("Social sign-in is not connected");
    OnFaceBookLogin.Raise();
}

void AnimationManager::FaceBookLogout() {
    Click();
    OnFaceBookLogout.Raise();
}

void AnimationManager::Share() {
    Click();
    if (OnShare.Count() == 0) engine().log().Info("Sharing is not connected");
    OnShare.Raise();
}

}  // namespace bobblimo
