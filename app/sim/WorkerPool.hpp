// Runs numbered jobs on every core. The game keeps its level and scene state in process-wide
// records, so each worker is a process of its own; a job's text comes back to the caller in job
// order, whichever worker ran it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bobblimo::sim {

class WorkerPool {
public:
    /// One worker per core.
    [[nodiscard]] static int DefaultWorkers();
    /// job(0) … job(count - 1) on `workers` processes (1: in this process), the k-th worker taking
    /// every workers-th job from k. A job whose worker died before handing it over is empty.
    [[nodiscard]] static std::vector<std::optional<std::string>> Run(int count, int workers,
                                                                     const std::function<std::string(int)>& job);
};

}  // namespace bobblimo::sim
