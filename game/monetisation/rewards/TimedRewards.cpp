/*
 * Opens a prize once a fixed wait has passed since the stored last claim. GetStatus computes both
 * the time left and which prize is on offer; ClaimPrize relies on it, stores the new time and
 * raises the event with that index.
 */
#include "game/monetisation/rewards/TimedRewards.hpp"

#include "engine/core/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/common/StoreKeys.hpp"
#include "platform/rewards/RewardClock.hpp"

namespace bobblimo {

void TimedRewards::Awake() { Instance = this; }

void TimedRewards::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

TimedRewards::Status TimedRewards::GetStatus() {
    const std::time_t now = engine().Service<RewardClock>().Now();
    // At least 1, because the index below is found by dividing by it.
    const std::time_t wait = period > 0 ? period : 1;
    Status s;
    if (rewards.empty()) return s;
    // The clock picks the prize, not a count of claims: with a period of 14400 and 3 prizes, time
    // 100000 gives 6 % 3 = 0 and time 100800 gives 7 % 3 = 1.
    s.index = static_cast<int>((now / wait) % static_cast<std::time_t>(rewards.size()));
    engine::KeyValueStore& store = engine().store();
    if (!store.HasKey(StoreKeys::TimedRewardsTime)) {
        s.canClaim = true;
        return s;
    }
    const auto last = RewardClock::Parse(store.GetString(StoreKeys::TimedRewardsTime));
    if (!last) {
        store.SetString(StoreKeys::TimedRewardsTime, RewardClock::Format(now));
        store.Save();
        engine().log().Warning("Timed prize: the stored claim time could not be read; the wait starts again");
        s.timeLeft = wait;
        return s;
    }
    // A last claim at 100000 with a wait of 14400 opens at 114400, so at 110000 timeLeft is 4400.
    const std::time_t opens = *last + wait;
    s.canClaim = now >= opens;
    s.timeLeft = s.canClaim ? 0 : opens - now;
    return s;
}

bool TimedRewards::ClaimPrize() {
    const Status s = GetStatus();
    if (!s.canClaim) return false;
    engine::KeyValueStore& store = engine().store();
    store.SetString(StoreKeys::TimedRewardsTime, RewardClock::Format(engine().Service<RewardClock>().Now()));
    store.Save();
    onClaimPrize.Raise(s.index);
    return true;
}

RewardPrize TimedRewards::GetReward(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= rewards.size()) return {};
    return rewards[static_cast<std::size_t>(index)];
}

}  // namespace bobblimo
