// The timed prize: one every `period` seconds after the last claim, kept in the store under
// "TimedRewardsTime" (the last claim, UTC). The prizes of the table come in turn.
#pragma once

#include <ctime>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/monetisation/RewardPrize.hpp"

namespace bobblimo {

class TimedRewards : public engine::Behaviour {
public:
    static inline engine::Ref<TimedRewards> Instance;
    /// Raised with the index of the prize claimed.
    static inline engine::Event<int> onClaimPrize;

    std::vector<RewardPrize> rewards;
    std::time_t period = 4 * 3600;

    struct Status {
        bool canClaim = false;
        /// The prize a claim now takes.
        int index = 0;
        /// Seconds until a claim opens (0 when one can be made).
        std::time_t timeLeft = 0;
    };

    /// A stored time that cannot be read starts the wait again from now (stored, logged) and
    /// grants nothing. A last claim later than now (the clock turned back) is waited out.
    Status GetStatus();
    bool ClaimPrize();
    [[nodiscard]] RewardPrize GetReward(int index) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace bobblimo
