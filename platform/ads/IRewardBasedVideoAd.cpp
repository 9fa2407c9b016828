#include "platform/ads/IRewardBasedVideoAd.hpp"

#include <utility>

namespace bobblimo {

void IRewardBasedVideoAd::Post(Kind kind, std::string message, AdReward reward) {
    const std::lock_guard lock(mutex_);
    posted_.push_back({kind, std::move(message), std::move(reward)});
}

void IRewardBasedVideoAd::DeliverPosted() {
    // Nearly every frame has nothing posted: an empty deque still costs two allocations.
    std::unique_lock lock(mutex_);
    if (posted_.empty()) return;
    std::deque<Posted> now;
    now.swap(posted_);
    lock.unlock();
    // What a listener posts meanwhile waits for the next frame.
    for (const Posted& p : now) {
        switch (p.kind) {
            case Kind::Loaded: OnAdLoaded.Raise(); break;
            case Kind::FailedToLoad: OnAdFailedToLoad.Raise(p.message); break;
            case Kind::Opening: OnAdOpening.Raise(); break;
            case Kind::Started: OnAdStarted.Raise(); break;
            case Kind::Rewarded: OnAdRewarded.Raise(p.reward); break;
            case Kind::Closed: OnAdClosed.Raise(); break;
            case Kind::LeftApplication: OnAdLeftApplication.Raise(); break;
        }
    }
}

}  // namespace bobblimo
