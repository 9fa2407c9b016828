// Advertising on a machine without an ad network: videos are the game's own promotions, played
// in the game's window. Nothing goes over the network.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ads/HouseAdsSettings.hpp"
#include "platform/ads/HouseRewardedVideo.hpp"
#include "platform/ads/IAdService.hpp"

namespace bobblimo {

class HouseAdService final : public IAdService {
public:
    HouseAdService(engine::Engine& engine, HouseAdsSettings settings, std::uint64_t seed)
        : video_(engine, std::move(settings), seed) {}

    void Initialize(std::string_view appId) override;
    IRewardBasedVideoAd& RewardBasedVideo() override { return video_; }
    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    void Tick(float unscaledDelta) override { video_.Tick(unscaledDelta); }

    [[nodiscard]] HouseRewardedVideo& houseVideo() { return video_; }
    [[nodiscard]] bool initialized() const { return initialized_; }
    /// There is no background on a desktop to pause in; the switch is only kept.
    [[nodiscard]] bool pauseOnBackground() const { return pauseOnBackground_; }

private:
    HouseRewardedVideo video_;
    bool initialized_ = false;
    bool pauseOnBackground_ = false;
};

}  // namespace bobblimo
