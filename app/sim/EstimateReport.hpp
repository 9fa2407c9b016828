// The difficulty estimate of one level from many plays: win rate, stars, moves, scores, faults.
#pragma once

#include <string>
#include <vector>

#include "app/sim/EstimateRun.hpp"

namespace bobblimo::sim {

class EstimateReport {
public:
    /// The nearest-rank percentile (0–100) of the values; 0 for none.
    [[nodiscard]] static int Percentile(std::vector<int> values, double p);
    /// The estimate as one JSON object (one line), the runs listed in seed order.
    [[nodiscard]] static std::string Json(int level, const std::string& goal, float skill,
                                          const std::vector<RunOutcome>& runs);
};

}  // namespace bobblimo::sim
