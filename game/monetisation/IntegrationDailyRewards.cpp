/*
 * Writes the unit and amount of a claimed daily prize to the log, looking the prize up by day in
 * the current DailyRewards. The subscription lasts from OnEnable to OnDisable, so a disabled
 * component logs nothing.
 */
#include "game/monetisation/IntegrationDailyRewards.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "game/monetisation/rewards/DailyRewards.hpp"

namespace bobblimo {

void IntegrationDailyRewards::OnEnable() {
    claim_ = {DailyRewards::onClaimPrize, [this](int day) { OnClaimPrizeDailyRewards(day); }};
}

void IntegrationDailyRewards::OnDisable() { claim_.Reset(); }

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
    const DailyRewards* daily = DailyRewards::Instance.get();
    if (daily == nullptr) return;
    const RewardPrize prize = daily->GetReward(day);
    engine().log().Info(prize.unit + " " + std::to_string(prize.reward));
}

}  // namespace bobblimo
