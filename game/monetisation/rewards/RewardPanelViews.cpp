/*
 * Turns the state of the daily and timed prizes into sprites, texts and active flags. Each Refresh
 * asks its schedule for a fresh Status, so the views hold no copy that could go stale.
 * RefreshingView repeats this on a timer, and a Claim refreshes at once, whether or not it
 * succeeded.
 */
#include "game/monetisation/rewards/RewardPanelViews.hpp"

#include <cstdio>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/monetisation/rewards/DailyRewards.hpp"
#include "game/monetisation/rewards/TimedRewards.hpp"
#include "game/progress/menus/MenuSounds.hpp"
#include "platform/rewards/RewardClock.hpp"

namespace bobblimo {

namespace {

constexpr float kRefreshSeconds = 0.5F;

}  // namespace

// For 11109 seconds: 11109 / 3600 = 3 hours, 11109 / 60 % 60 = 185 % 60 = 5 minutes and 11109 % 60
// = 9 seconds, giving "3:05:09".
std::string CountdownText(std::time_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// Units are matched exactly and "Coins" is shown as gems. A unit not listed here falls through to
// its number and raw name.
std::string PrizeText(const RewardPrize& prize) {
    if (prize.unit == "Coins") return std::to_string(prize.reward) + " gems";
    if (prize.unit == "Color Booster") return "Colour bubble boost";
    if (prize.unit == "Arrow Booster") return "Long aim boost";
    if (prize.unit == "Handi Booster") return "Third bubble boost";
    return std::to_string(prize.reward) + " " + prize.unit;
}

void RefreshingView::Update() {
    // Unscaled time keeps the countdowns moving when game time is slowed or stopped.
    sinceRefresh_ += engine().time().unscaledDeltaTime();
    if (sinceRefresh_ < kRefreshSeconds) return;
    // The overshoot is dropped, so a long frame causes one refresh and not several in a row.
    sinceRefresh_ = 0.0F;
    Refresh();
}

void DailyRewardsPanel::Claim() {
    if (rewards && rewards->ClaimPrize()) MenuSounds::Coins();
    Refresh();
}

void DailyRewardsPanel::Refresh() {
    if (!rewards) return;
    const DailyRewards::Status s = rewards->GetStatus();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int day = static_cast<int>(i);
        const bool done = day < s.claimed;
        const bool today = s.canClaim && day == s.day;
        // The done face wins over today's, and days after today keep the plain one.
        if (cards[i].face) cards[i].face->sprite = done ? "calendar_day_done" : today ? "calendar_day_today" : "calendar_day";
        if (cards[i].check) cards[i].check->SetActive(done);
    }
    if (claim) claim->interactable = s.canClaim;
    if (!status) return;
    if (s.canClaim)
        status->text = (s.streakLost ? std::string("A day was missed: the week starts again. ") : std::string()) +
                       "Day " + std::to_string(s.day + 1) + " is ready!";
    else
        status->text = "Next prize in " + CountdownText(s.nextClaimAt - engine().Service<RewardClock>().Now());
}

void TimedRewardsPanel::Claim() {
    if (rewards && rewards->ClaimPrize()) MenuSounds::Coins();
    Refresh();
}

void TimedRewardsPanel::Refresh() {
    if (!rewards) return;
    const TimedRewards::Status s = rewards->GetStatus();
    if (claim) claim->interactable = s.canClaim;
    // The prize stays a surprise until it can be claimed, as its index moves on with the clock
    // during the wait.
    if (prize) prize->text = s.canClaim ? PrizeText(rewards->GetReward(s.index)) : "A surprise";
    if (status) status->text = s.canClaim ? "Your gift is ready!" : "Next gift in " + CountdownText(s.timeLeft);
}

void RewardButtons::Refresh() {
    if (daily && dailyBadge) dailyBadge->SetActive(daily->GetStatus().canClaim);
    if (!timed) return;
    const TimedRewards::Status s = timed->GetStatus();
    if (timedBadge) timedBadge->SetActive(s.canClaim);
    if (timedCountdown) timedCountdown->text = s.canClaim ? "Ready!" : CountdownText(s.timeLeft);
}

}  // namespace bobblimo
