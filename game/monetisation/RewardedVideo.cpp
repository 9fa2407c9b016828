/*
 * Passes the second provider's reports to the log and to videoWatchedEvent, and offers the grants
 * that event can be bound to. Gems and lives go through RewardDelivery; ContinuePlay goes to the
 * out-of-moves banner.
 */
#include "game/monetisation/RewardedVideo.hpp"

#include "engine/core/Engine.hpp"
#include "game/monetisation/RewardDelivery.hpp"
#include "game/progress/menus/AnimationManager.hpp"
#include "game/progress/menus/MenuManager.hpp"

namespace bobblimo {

void RewardedVideo::OnEnable() {
    if (!GetRewardedAdsReady()) gameObject().SetActive(false);
}

void RewardedVideo::GetCoins(int addCoins) { RewardDelivery::GetCoins(addCoins); }

// True restores all lives; false would add a single one.
void RewardedVideo::GetLifes() { RewardDelivery::GetLifes(true); }

void RewardedVideo::ContinuePlay() {
    const MenuManager* menus = MenuManager::Instance.get();
    engine::GameObject* banner = menus != nullptr ? menus->PreFailedBanner.get() : nullptr;
    // Used when there is no menu controller or it holds no banner; the search includes inactive
    // objects because a closed banner is inactive.
    if (banner == nullptr) banner = engine().FindIncludingInactive("PreFailedBanner");
    if (banner == nullptr) return;
    if (auto* manager = banner->GetComponent<AnimationManager>()) manager->GoOnFailed();
}

void RewardedVideo::ShowRewardedAd() {
    if (!GetRewardedAdsReady()) engine().log().Info("Video failed");
}

void RewardedVideo::onRewardedVideoFinished(int amount, const std::string& name) {
    // Listeners get 1 whatever the amount was; the provider's own amount and name go only to the
    // log.
    videoWatchedEvent.Raise(1);
    engine().log().Info("Reward: " + std::to_string(amount) + " " + name);
}

void RewardedVideo::onRewardedVideoLoaded() { engine().log().Info("Video loaded"); }
void RewardedVideo::onRewardedVideoFailed() { engine().log().Info("Video failed"); }
void RewardedVideo::onRewardedVideoShown() { engine().log().Info("Video shown"); }
void RewardedVideo::onRewardedVideoClosed() { engine().log().Info("Video closed"); }

}  // namespace bobblimo
