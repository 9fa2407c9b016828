// One prize of the daily or timed table: the unit it is paid in ("Coins", "Arrow Booster", ...)
// and how many.
#pragma once

#include <string>

namespace bobblimo {

struct RewardPrize {
    std::string unit;
    int reward = 0;
};

}  // namespace bobblimo
