// Pays the daily prize: every amount in gems, whatever its unit.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"

namespace bobblimo {

class RewardManager : public engine::Behaviour {
public:
    void OnClaimPrizeDailyRewards(int day);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription<int> claim_;
};

}  // namespace bobblimo
