// The daily prize: a seven-day calendar, one claim per local calendar day. Claiming on the day
// after the last claim goes on to the next day of the week; a missed day starts the week again.
// Kept in the store under "LastRewardTime" (the last claim, UTC) and "LastReward" (its day).
#pragma once

#include <ctime>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/monetisation/RewardPrize.hpp"

namespace bobblimo {

class DailyRewards : public engine::Behaviour {
public:
    static inline engine::Ref<DailyRewards> Instance;
    /// Raised with the day claimed (0 for the first day of the week).
    static inline engine::Event<int> onClaimPrize;

    /// One per day of the week.
    std::vector<RewardPrize> rewards;

    struct Status {
        bool canClaim = false;
        /// The day a claim now takes, or the one that comes next.
        int day = 0;
        /// Days of this week already claimed (shown done).
        int claimed = 0;
        /// When a claim opens again (while none can be made).
        std::time_t nextClaimAt = 0;
        /// The week started again because a day was missed.
        bool streakLost = false;
    };

    /// Where the calendar stands now. A stored claim that cannot be read, or a day outside the
    /// week, starts the calendar again from tomorrow (stored now, logged) and grants nothing.
    Status GetStatus();
    /// Claims today's prize when one can be claimed: stores the claim, then raises onClaimPrize.
    bool ClaimPrize();
    /// The prize of a day; an empty unit and 0 outside the table.
    [[nodiscard]] RewardPrize GetReward(int day) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Restart(std::time_t now, const char* why);
};

}  // namespace bobblimo
