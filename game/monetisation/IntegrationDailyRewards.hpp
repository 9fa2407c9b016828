// Logs the claimed daily prize; the gems are RewardManager's to pay.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"

namespace bobblimo {

class IntegrationDailyRewards : public engine::Behaviour {
public:
    void OnClaimPrizeDailyRewards(int day);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription<int> claim_;
};

}  // namespace bobblimo
