// The reward a provider reports with a watched video: its own type name and amount.
#pragma once

#include <string>

namespace bobblimo {

struct AdReward {
    std::string Type;
    double Amount = 0.0;
};

}  // namespace bobblimo
