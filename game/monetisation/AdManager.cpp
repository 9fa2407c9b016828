/*
 * Runs the rewarded video from request to payment. Start takes the service's shared video object,
 * subscribes the handlers and requests a video; a press in a shop shows it if it is loaded. The
 * press leaves its purpose in PausePanel, which the rewarded handler reads later to choose between
 * gems and a life. Closing the video requests the next one.
 */
#include "game/monetisation/AdManager.hpp"

#include <sstream>

#include "engine/core/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/monetisation/AdsEvents.hpp"
#include "game/monetisation/RewardDelivery.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/menus/MenuManager.hpp"
#include "platform/ads/IAdService.hpp"

namespace bobblimo {

using InitScriptName::InitScript;

// Goes through AdsEvents, which installs a service on first use, so this works whichever component
// asks first.
IAdService& AdManager::Service() const { return AdsEvents::Service(engine()); }

void AdManager::Awake() { THIS = this; }

void AdManager::Start() {
    IRewardBasedVideoAd& video = Service().RewardBasedVideo();
    rewardBasedVideo = &video;
    // The handlers are subscribed before the request below, so a notification sent while LoadAd
    // runs still reaches them.
    loaded_ = {video.OnAdLoaded, [this] { HandleRewardBasedVideoLoaded(); }};
    failed_ = {video.OnAdFailedToLoad, [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); }};
    opened_ = {video.OnAdOpening, [this] { HandleRewardBasedVideoOpened(); }};
    started_ = {video.OnAdStarted, [this] { HandleRewardBasedVideoStarted(); }};
    rewarded_ = {video.OnAdRewarded, [this](const AdReward& r) { HandleRewardBasedVideoRewarded(r); }};
    closed_ = {video.OnAdClosed, [this] { HandleRewardBasedVideoClosed(); }};
    left_ = {video.OnAdLeftApplication, [this] { HandleRewardBasedVideoLeftApplication(); }};
    RequestRewardedVideo();
}

// The handlers capture this, and the video object belongs to the service, so the subscriptions
// must end with this component. The null pointer then turns later requests into no-ops.
void AdManager::OnDestroy() {
    loaded_.Reset();
    failed_.Reset();
    opened_.Reset();
    started_.Reset();
    rewarded_.Reset();
    closed_.Reset();
    left_.Reset();
    rewardBasedVideo = nullptr;
}

void AdManager::RequestRewardedVideo() {
    if (rewardBasedVideo == nullptr) return;
    static const LevelEditorBase defaults;
    // Without a settings object in the scene, the ad unit comes from a default-built one, made
    // once and reused.
    const LevelEditorBase& settings = LevelEditorBase::THIS != nullptr ? *LevelEditorBase::THIS : defaults;
    rewardBasedVideo->LoadAd(AdRequest{}, settings.admobRewardedUIDAndroid);
}

void AdManager::ShowRewardedAd(bool pause) {
    // Stored before the video starts, since the reward arrives later as an event that does not say
    // which shop asked.
    PausePanel = pause;
    if (const MenuManager* menus = MenuManager::Instance.get()) RewardDelivery::Close(menus->MenuCurrencyShop);
    engine::KeyValueStore& store = engine().store();
    int cycle = store.GetInt(StoreKeys::RewardVideo);
    // A counter outside its cycle (a damaged store) starts the cycle again.
    if (cycle < 0 || cycle > 2) cycle = 0;
    // From a stored 0, the first press may show a video and stores 1, the second stores 2, and the
    // third ends here and stores 0. The count is saved, so it carries on after a restart.
    if (cycle == 2) {
        store.SetInt(StoreKeys::RewardVideo, 0);
        store.Save();
        return;
    }
    // The cycle moves on below even when no video was loaded to show.
    if (rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
    store.SetInt(StoreKeys::RewardVideo, cycle + 1);
    store.Save();
}

void AdManager::GetCoins(int addCoins) { RewardDelivery::GetCoins(addCoins); }

void AdManager::GetLifes() { RewardDelivery::GetLifes(false); }

void AdManager::HandleRewardBasedVideoLoaded() {
    // Switched on once a video is ready, and off again when loading fails or the video closes.
    Service().SetiOSAppPauseOnBackground(true);
    engine().log().Info("HandleRewardBasedVideoLoaded event received");
}

void AdManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Service().SetiOSAppPauseOnBackground(false);
    engine().log().Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdManager::HandleRewardBasedVideoOpened() { engine().log().Info("HandleRewardBasedVideoOpened event received"); }

void AdManager::HandleRewardBasedVideoStarted() { engine().log().Info("HandleRewardBasedVideoStarted event received"); }

void AdManager::HandleRewardBasedVideoLeftApplication() {
    engine().log().Info("HandleRewardBasedVideoLeftApplication event received");
}

void AdManager::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    std::ostringstream amount;
    amount << reward.Amount;
    engine().log().Info("HandleRewardBasedVideoRewarded event received for " + amount.str() + " " + reward.Type);
    engine().log().Info("The AdMob Rewaded was successfully shown.");
    // The service's own type and amount are not used: the game decides what a video pays.
    const int lifes = engine().store().GetInt(StoreKeys::Lifes);
    // Gems are paid whatever the number of lives. A life is given only below the cap, so a player
    // already at CapOfLife receives nothing.
    if (PausePanel)
        GetCoins(kVideoGems);
    else if (lifes < InitScript::CapOfLife)
        GetLifes();
}

void AdManager::HandleRewardBasedVideoClosed() {
    Service().SetiOSAppPauseOnBackground(false);
    engine().log().Info("HandleRewardBasedVideoClosed event received");
    // Besides Start, this is the only place that requests a video.
    RequestRewardedVideo();
}

}  // namespace bobblimo
