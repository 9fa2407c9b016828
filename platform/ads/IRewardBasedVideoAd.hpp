// The shared rewarded-video object of an advertising service: load, is-loaded, show, and the
// notifications of one video's life, raised only on the main thread from the frame loop.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Event.hpp"
#include "platform/ads/AdRequest.hpp"
#include "platform/ads/AdReward.hpp"

namespace bobblimo {

class IRewardBasedVideoAd {
public:
    virtual ~IRewardBasedVideoAd() = default;
    IRewardBasedVideoAd() = default;
    IRewardBasedVideoAd(const IRewardBasedVideoAd&) = delete;
    IRewardBasedVideoAd& operator=(const IRewardBasedVideoAd&) = delete;

    engine::Event<> OnAdLoaded;
    engine::Event<std::string> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdStarted;
    engine::Event<AdReward> OnAdRewarded;
    engine::Event<> OnAdClosed;
    engine::Event<> OnAdLeftApplication;

    /// Asks for a video of the unit; the answer is a loaded or failed-to-load notification.
    virtual void LoadAd(const AdRequest& request, std::string_view adUnitId) = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    /// Shows the loaded video; does nothing (logged) when none is loaded.
    virtual void Show() = 0;

    /// Raises, in order, every notification posted since the last call. Main thread only: the
    /// frame loop calls it, so listeners never run anywhere else.
    void DeliverPosted();

    enum class Kind { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };

protected:
    /// Queues a notification. A provider whose SDK answers on its own threads may call this from
    /// any thread.
    void Post(Kind kind, std::string message = {}, AdReward reward = {});

private:
    struct Posted {
        Kind kind;
        std::string message;
        AdReward reward;
    };
    std::mutex mutex_;
    std::deque<Posted> posted_;
};

}  // namespace bobblimo
