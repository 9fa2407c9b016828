/*
 * Opens panels in answer to game events. Awake registers the controller and subscribes to single
 * requests such as the tutorial or a purchase, which only the registered controller answers.
 * Status changes are followed separately, from OnEnable to OnDisable. Other classes reach the
 * shops through Instance. Awake also records whether the player arrived after a win, which has to
 * happen before OnEnable runs the rating countdown that depends on it.
 */
#include "game/progress/menus/MenuManager.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/powerups/Boost.hpp"
#include "game/powerups/BoostShop.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/map/LevelsMap.hpp"
#include "game/progress/menus/AnimationManager.hpp"
#include "game/progress/menus/PurchasedMenu.hpp"
#include "game/progress/menus/SettingHandel.hpp"

namespace bobblimo {

using InitScriptName::InitScript;

void MenuManager::Awake() {
    Instance = this;
    // Read before the map's phase handling takes the mark of a win away.
    arrivedAfterWin_ = engine().scenes().activeSceneName() == "map" && engine().store().GetInt(StoreKeys::Won) == 1;
    // The loading screen is the holder's first child. Without one, Loading is not set here, and
    // AnimationManager skips the loading screen when it is unset.
    if (engine::GameObject* holder = engine().FindIncludingInactive("CanvasLoading")) {
        const auto& children = holder->transform().children();
        if (!children.empty()) Loading = &children.front()->gameObject();
    }
    // The phase machine asks for these; the controller in force (the last one awoken) answers.
    tutorialWanted_ = engine::Subscription<>(GameEvent::OnTutorialWanted, [this] {
        if (Instance.get() == this) ShowTutorial();
    });
    rateUsWanted_ = engine::Subscription<>(GameEvent::OnRateUsWanted, [this] {
        if (Instance.get() == this) RateUs();
    });
    winBooked_ = engine::Subscription<int>(GameEvent::OnWinBooked, [this](int openLevel) {
        if (Instance.get() == this) ShowEndAfterLastLevel(openLevel);
    });
    boostPurchased_ = engine::Subscription<BoostType>(Boost::OnPurchased, [this](BoostType t) {
        if (Instance.get() == this) ShowPurchased(t);
    });
    gemsShort_ = engine::Subscription<>(BoostShop::OnGemsShort, [this] {
        if (Instance.get() == this) ShowCurrencyShop();
    });
}

void MenuManager::ShowEndAfterLastLevel(int openLevel) {
    const LevelsMap* map = LevelsMap::Instance.get();
    if (map == nullptr) return;
    // On a map of 60 levels, an openLevel of 60 gives 61 and shows the panel, while 59 gives 60
    // and does not.
    if (openLevel + 1 > map->GetCount() && CongratulationsMenu) CongratulationsMenu->SetActive(true);
}

void MenuManager::OnEnable() {
    // Each enabling on the map counts the rating prompt down by one, in addition to the requests
    // from OnRateUsWanted.
    RateUs();
    status_ = engine::Subscription<GameState>(GameEvent::OnStatus, [this](GameState s) { OnStatusChanged(s); });
}

void MenuManager::OnDisable() { status_.Reset(); }

void MenuManager::OnDestroy() {
    tutorialWanted_.Reset();
    rateUsWanted_.Reset();
    winBooked_.Reset();
    // A newer controller may have registered since; its registration is left in place.
    if (Instance.get() == this) Instance.reset();
}

void MenuManager::Show(const engine::Ref<engine::GameObject>& panel) {
    if (panel) panel->SetActive(true);
}

void MenuManager::OnStatusChanged(GameState status) {
    switch (status) {
        case GameState::PlayMenu:
            Show(MenuPlay);
            if (OnMenuLeadboard) OnMenuLeadboard();
            break;
        case GameState::GameOver:
            Show(MenuFailed);
            // The life for a loss is taken here, once for each GameOver status, so code that sets
            // this status must not spend one as well.
            if (InitScript::Instance != nullptr) InitScript::Instance->SpendLife(1);
            if (OnMenuLeadboard) OnMenuLeadboard();
            break;
        case GameState::PreFailed:
            Show(PreFailedBanner);
            break;
        case GameState::Pause:
            Show(MenuPause);
            break;
        case GameState::WinMenu:
            Show(MenuWin);
            if (OnMenuLeadboard) OnMenuLeadboard();
            break;
        case GameState::PrePlayBanner:
            Show(PrePlayBanner);
            break;
        // Other statuses open nothing. Panels that are already open are not hidden here in any
        // case; they close through their own buttons.
        default:
            break;
    }
}

void MenuManager::ShowCurrencyShop() { Show(MenuCurrencyShop); }

void MenuManager::ShowLifeShop() { Show(MenuLifeShop); }

void MenuManager::ShowPurchased(BoostType bType) {
    if (!MenuPurchased) return;
    // The icon is set before the panel shows, so it opens with the right boost.
    if (auto* purchased = MenuPurchased->GetComponent<PurchasedMenu>()) purchased->SetIconSprite(bType);
    Show(MenuPurchased);
}

void MenuManager::ShowTutorial() {
    engine::KeyValueStore& store = engine().store();
    const int shown = store.GetInt(StoreKeys::TutorialOne);
    if (shown != 0) return;
    // The mark is saved before the panel shows, so the tutorial is offered once: the first call
    // turns 0 into 1 and later calls return above.
    store.SetInt(StoreKeys::TutorialOne, shown + 1);
    store.Save();
    Show(MenuTutorial);
}

void MenuManager::RateUs() {
    // The prompt never comes up in a level (over its banner or its start): it is counted and shown
    // on the map, and shown only on arriving there after a win; until then it waits at 0.
    if (engine().scenes().activeSceneName() != "map") return;
    engine::KeyValueStore& store = engine().store();
    // A stored 5 becomes 4 and a 1 becomes 0; max holds a 0 at 0 instead of letting it turn
    // negative.
    const int left = std::max(0, store.GetInt(StoreKeys::RateUsLaterSequeneNo) - 1);
    store.SetInt(StoreKeys::RateUsLaterSequeneNo, left);
    store.Save();
    // At 0 without a win or a rating link, nothing is drawn and the next call tries again. After a
    // draw of 5, the fifth later call is the earliest that can show the prompt.
    if (left == 0 && arrivedAfterWin_ && RateLinkSet()) {
        Show(RateUsPannel);
        // Not flushed: the next change of a balance writes it.
        store.SetInt(StoreKeys::RateUsLaterSequeneNo, engine().random().Range(5, 20));
    }
}

bool MenuManager::RateLinkSet() const {
    if (!RateUsPannel) return false;
    const auto* links = RateUsPannel->GetComponent<SettingHandel>();
    return links != nullptr && !links->marketPlaceStoreAddress_Rate_Android.empty();
}

bool MenuManager::AnyPanelOpen() const {
    for (const engine::Transform* child : transform().children()) {
        const engine::GameObject& panel = child->gameObject();
        // Only direct children that carry an AnimationManager count as panels, so other active
        // children do not block the back key. A panel about to be destroyed counts as closed.
        if (panel.activeSelf() && !panel.destroyPending() && panel.GetComponent<AnimationManager>() != nullptr) return true;
    }
    return false;
}

bool MenuManager::BackKeyTaken() const {
    // BackButton notes the frame in which it closes a panel. That panel may already be hidden when
    // this is asked, so the frame keeps the same press from being used twice: closed in frame 812,
    // the key is taken throughout 812 and free in 813. A 0 means no close has been noted.
    return AnyPanelOpen() || (backClosedFrame != 0 && backClosedFrame == engine().time().frameCount());
}

bool MenuManager::LevelChoiceBlocked() const {
    // Checks the whole hierarchy, so a panel under a hidden parent does not block the choice. An
    // unset reference is skipped.
    for (const auto* panel : {&MenuPlay, &MenuCurrencyShop, &MenuLifeShop})
        if (*panel && (*panel)->activeInHierarchy()) return true;
    return false;
}

}  // namespace bobblimo
