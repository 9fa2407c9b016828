/*
 * Credits a claimed daily prize to the profile as gems while the component is enabled. The event
 * carries only the day, so the amount is read from the current DailyRewards.
 */
#include "game/monetisation/RewardManager.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "game/monetisation/rewards/DailyRewards.hpp"
#include "game/progress/InitScript.hpp"

namespace bobblimo {

void RewardManager::OnEnable() {
    claim_ = {DailyRewards::onClaimPrize, [this](int day) { OnClaimPrizeDailyRewards(day); }};
}

void RewardManager::OnDisable() { claim_.Reset(); }

void RewardManager::OnClaimPrizeDailyRewards(int day) {
    const DailyRewards* daily = DailyRewards::Instance.get();
    if (daily == nullptr) return;
    // A day outside the table comes back with an empty unit and reward 0.
    const RewardPrize prize = daily->GetReward(day);
    engine().log().Info(prize.unit + " " + std::to_string(prize.reward) + " Vortle Reward");
    if (auto* profile = InitScriptName::InitScript::Instance) profile->AddGems(prize.reward);
}

}  // namespace bobblimo
