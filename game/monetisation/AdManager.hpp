// The scene's rewarded video for gems or a life: keeps one video requested, answers the shops'
// watch buttons with the "RewardVideo" cycle, and pays when the service says the video was watched.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "platform/ads/AdReward.hpp"

namespace bobblimo {

class IAdService;
class IRewardBasedVideoAd;

class AdManager : public engine::Behaviour {
public:
    static inline engine::Ref<AdManager> THIS;
    static constexpr int kVideoGems = 5;

    /// True when the video was started for gems, false for a life.
    bool PausePanel = false;
    /// The service's shared rewarded-video object, taken when the scene starts. Non-owning.
    IRewardBasedVideoAd* rewardBasedVideo = nullptr;

    /// The shops' watch button: `pause` true in the currency shop, false in the life shop.
    /// Every third request in a row is answered without a video.
    void ShowRewardedAd(bool pause);
    void GetCoins(int addCoins);
    void GetLifes();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RequestRewardedVideo();
    [[nodiscard]] IAdService& Service() const;

    engine::Subscription<> loaded_;
    engine::Subscription<std::string> failed_;
    engine::Subscription<> opened_;
    engine::Subscription<> started_;
    engine::Subscription<AdReward> rewarded_;
    engine::Subscription<> closed_;
    engine::Subscription<> left_;
};

}  // namespace bobblimo
