// A watch button of the second video provider. That provider is not connected in this build: it
// never has a video ready, so the button hides itself as soon as it shows.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"

namespace bobblimo {

class RewardedVideo : public engine::Behaviour {
public:
    /// Raised with 1 for a finished video; the scene binds it to GetCoins, GetLifes or ContinuePlay.
    engine::Event<int> videoWatchedEvent;
    std::string rewardedVideoZone;

    void GetCoins(int addCoins);
    /// Every life back.
    void GetLifes();
    /// Two more moves on the out-of-moves offer, and the game goes on.
    void ContinuePlay();
    [[nodiscard]] static bool GetRewardedAdsReady() { return false; }
    /// The button's action: a video of the provider when one is ready, which is never.
    void ShowRewardedAd();

    // What the provider reports.
    void onRewardedVideoFinished(int amount, const std::string& name);
    void onRewardedVideoLoaded();
    void onRewardedVideoFailed();
    void onRewardedVideoShown();
    void onRewardedVideoClosed();

    void OnEnable() override;
};

}  // namespace bobblimo
