// An advertising service as the game uses it: initialise with an id, the shared rewarded-video
// object, the switch that pauses the app while an advertisement is in front, and the frame tick.
#pragma once

#include <string_view>

#include "platform/ads/IRewardBasedVideoAd.hpp"

namespace bobblimo {

class IAdService {
public:
    virtual ~IAdService() = default;
    IAdService() = default;
    IAdService(const IAdService&) = delete;
    IAdService& operator=(const IAdService&) = delete;

    virtual void Initialize(std::string_view appId) = 0;
    virtual IRewardBasedVideoAd& RewardBasedVideo() = 0;
    /// On iOS the app pauses while an advertisement is in the foreground when this is on.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    /// Once a frame on the main thread with the unscaled frame time: the service moves on and
    /// delivers its notifications.
    virtual void Tick(float unscaledDelta) = 0;
};

}  // namespace bobblimo
