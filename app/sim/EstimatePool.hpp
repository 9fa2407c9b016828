// Plays many seeds of one level on every core (a worker process each, with its own engines, one
// per run); a run's outcome depends only on its seed, never on which worker played it or how many.
#pragma once

#include <cstdint>
#include <vector>

#include "app/sim/EstimateRun.hpp"
#include "app/sim/SimOptions.hpp"

namespace bobblimo::sim {

class EstimatePool {
public:
    /// The workers to use when none is asked for: one per core.
    [[nodiscard]] static int DefaultWorkers();
    /// Runs seeds first, first + 1, ... (count of them) with `workers` processes (1: in this
    /// process). The outcomes come back in seed order; a worker that dies leaves "crashed" ones.
    [[nodiscard]] static std::vector<RunOutcome> Play(const SimOptions& options, std::uint64_t first, int count,
                                                      float skill, int workers);
};

}  // namespace bobblimo::sim
