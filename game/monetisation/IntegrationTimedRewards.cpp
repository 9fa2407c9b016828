/*
 * Listens for claimed timed prizes while enabled, looks the prize up by index and pays it by its
 * unit: gems through InitScript, a boost through an object in Booster. If the prize table, the
 * profile or the booster object is absent, that step is skipped without an error.
 */
#include "game/monetisation/IntegrationTimedRewards.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "game/monetisation/rewards/TimedRewards.hpp"
#include "game/powerups/Boost.hpp"
#include "game/progress/InitScript.hpp"

namespace bobblimo {

using InitScriptName::InitScript;

void IntegrationTimedRewards::OnEnable() {
    claim_ = {TimedRewards::onClaimPrize, [this](int index) { OnClaimPrizeTimedRewards(index); }};
}

void IntegrationTimedRewards::OnDisable() { claim_.Reset(); }

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
    const TimedRewards* timed = TimedRewards::Instance.get();
    if (timed == nullptr) return;
    const RewardPrize prize = timed->GetReward(index);
    // A prize of 15 "Coins" logs "Coins 15" and adds 15 gems. For "Arrow Booster" the 1 passed on
    // is the Booster index, not the amount.
    engine().log().Info(prize.unit + " " + std::to_string(prize.reward));
    // A booster is one activation whatever the amount.
    if (prize.unit == "Coins")
        AddGems(prize.reward);
    else if (prize.unit == "Color Booster")
        BuyBooster(0);
    else if (prize.unit == "Arrow Booster")
        BuyBooster(1);
    else if (prize.unit == "Handi Booster")
        BuyBooster(2);
}

void IntegrationTimedRewards::AddGems(int i) {
    if (InitScript::Instance != nullptr) InitScript::Instance->AddGems(i);
}

void IntegrationTimedRewards::AddLifes(int i) {
    if (InitScript::Instance != nullptr) InitScript::Instance->AddLife(i);
}

void IntegrationTimedRewards::BuyBooster(int i) {
    // An index outside the list, an empty reference or an object without a Boost grants nothing,
    // and the caller is not told.
    if (i < 0 || static_cast<std::size_t>(i) >= Booster.size()) return;
    engine::GameObject* holder = Booster[static_cast<std::size_t>(i)].get();
    if (holder == nullptr) return;
    if (auto* boost = holder->GetComponent<Boost>()) boost->SpendBoostVortle();
}

}  // namespace bobblimo
