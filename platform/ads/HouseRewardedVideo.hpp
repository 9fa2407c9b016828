// The house provider's rewarded video: a load takes a while and may find nothing or fail, as the
// settings say; a shown video plays in the in-game player and pays only when watched to the end.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "platform/ads/HouseAdsSettings.hpp"
#include "platform/ads/IRewardBasedVideoAd.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

class HouseAdPlayer;

class HouseRewardedVideo final : public IRewardBasedVideoAd {
public:
    enum class State { Empty, Loading, Ready, Showing };

    /// `seed` drives the fill decisions only, so ads never shift the game's own random numbers.
    HouseRewardedVideo(engine::Engine& engine, HouseAdsSettings settings, std::uint64_t seed);
    ~HouseRewardedVideo() override;
    HouseRewardedVideo(const HouseRewardedVideo&) = delete;
    HouseRewardedVideo& operator=(const HouseRewardedVideo&) = delete;

    void LoadAd(const AdRequest& request, std::string_view adUnitId) override;
    [[nodiscard]] bool IsLoaded() const override { return state_ == State::Ready; }
    void Show() override;

    /// Moves loading and playing on by `unscaledDelta` seconds, then delivers what happened.
    void Tick(float unscaledDelta);

    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] const HouseAdsSettings& settings() const { return settings_; }
    void SetSettings(HouseAdsSettings settings) { settings_ = std::move(settings); }
    [[nodiscard]] HouseAdPlayer* player() const { return player_.get(); }

private:
    void FinishLoad();
    void ClosePlayer();

    engine::Engine& engine_;
    HouseAdsSettings settings_;
    engine::Random random_;
    State state_ = State::Empty;
    float loadLeft_ = 0.0F;
    float played_ = 0.0F;
    bool rewarded_ = false;
    std::string unitId_;
    engine::Ref<HouseAdPlayer> player_;
};

}  // namespace bobblimo
