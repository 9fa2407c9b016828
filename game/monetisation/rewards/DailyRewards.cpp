/*
 * Works out from two stored values, the time and the day of the last claim, whether a daily prize
 * can be taken now. GetStatus is the one place that decides; ClaimPrize asks it again, writes the
 * new claim and then tells the listeners. Days are compared as local calendar days, not as 24-hour
 * spans.
 */
#include "game/monetisation/rewards/DailyRewards.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/common/StoreKeys.hpp"
#include "platform/rewards/RewardClock.hpp"

namespace bobblimo {

namespace {

/// "LastReward" after a restart: nothing claimed this week, the next claim is the first day.
constexpr int kRestarted = -1;

}  // namespace

void DailyRewards::Awake() { Instance = this; }

void DailyRewards::OnDestroy() {
    // A newer object may have taken Instance in its own Awake, so only the current holder clears
    // it.
    if (Instance.get() == this) Instance.reset();
}

void DailyRewards::Restart(std::time_t now, const char* why) {
    engine::KeyValueStore& store = engine().store();
    store.SetString(StoreKeys::LastRewardTime, RewardClock::Format(now));
    store.SetInt(StoreKeys::LastReward, kRestarted);
    store.Save();
    engine().log().Warning(std::string("Daily prize: ") + why + "; the calendar starts again tomorrow");
}

DailyRewards::Status DailyRewards::GetStatus() {
    const std::time_t now = engine().Service<RewardClock>().Now();
    const int week = static_cast<int>(rewards.size());
    Status s;
    engine::KeyValueStore& store = engine().store();
    if (week == 0) return s;
    if (!store.HasKey(StoreKeys::LastRewardTime)) {
        // Never claimed: the first day is waiting.
        s.canClaim = true;
        return s;
    }
    const auto last = RewardClock::Parse(store.GetString(StoreKeys::LastRewardTime));
    // A missing day reads as -2, below kRestarted, so it takes the restart path just like a day
    // past the table's end.
    const int lastDay = store.GetInt(StoreKeys::LastReward, -2);
    if (!last || lastDay < kRestarted || lastDay >= week) {
        Restart(now, !last ? "the stored claim time could not be read" : "the stored day is not one of the week");
        s.nextClaimAt = RewardClock::StartOfNextLocalDay(now);
        return s;
    }
    const long long today = RewardClock::LocalDay(now);
    const long long claimedOn = RewardClock::LocalDay(*last);
    if (today == claimedOn + 1) {
        s.canClaim = true;
        // With seven prizes a stored 2 gives day 3, a stored 6 wraps to 0, and the -1 of a restart
        // gives 0.
        s.day = (lastDay + 1) % week;
        s.claimed = s.day;
    } else if (today > claimedOn + 1) {
        s.canClaim = true;
        s.streakLost = lastDay != kRestarted;
    } else {
        // Claimed today, or the clock now reads a day before the last claim: nothing until the
        // day after that claim, so turning the clock back never pays twice.
        s.day = (lastDay + 1) % week;
        // Not wrapped: after the seventh day (stored 6) this is 7, the whole week done, while the
        // next day is already 0.
        s.claimed = lastDay + 1;
        s.nextClaimAt = RewardClock::StartOfNextLocalDay(*last);
    }
    return s;
}

bool DailyRewards::ClaimPrize() {
    const Status s = GetStatus();
    if (!s.canClaim) return false;
    engine::KeyValueStore& store = engine().store();
    // Saved before the event is raised, so a listener that calls GetStatus already finds today's
    // prize taken.
    store.SetString(StoreKeys::LastRewardTime, RewardClock::Format(engine().Service<RewardClock>().Now()));
    store.SetInt(StoreKeys::LastReward, s.day);
    store.Save();
    onClaimPrize.Raise(s.day);
    return true;
}

RewardPrize DailyRewards::GetReward(int day) const {
    if (day < 0 || static_cast<std::size_t>(day) >= rewards.size()) return {};
    return rewards[static_cast<std::size_t>(day)];
}

}  // namespace bobblimo
