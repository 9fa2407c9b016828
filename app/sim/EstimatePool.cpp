/*
 * Hands WorkerPool one job per seed and turns the text line each job gives back into an outcome
 * again. Slot i belongs to seed first + i, so the order never depends on which worker finished
 * first.
 */
#include "app/sim/EstimatePool.hpp"

#include "app/sim/WorkerPool.hpp"

namespace bobblimo::sim {

int EstimatePool::DefaultWorkers() { return WorkerPool::DefaultWorkers(); }

std::vector<RunOutcome> EstimatePool::Play(const SimOptions& options, std::uint64_t first, int count, float skill,
                                           int workers) {
    const auto lines = WorkerPool::Run(count, workers, [&](int i) {
        return PlayOnce(options, first + static_cast<std::uint64_t>(i), skill).Line();
    });
    std::vector<RunOutcome> out;
    out.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::uint64_t seed = first + i;
        std::optional<RunOutcome> r = lines[i] ? RunOutcome::Parse(*lines[i]) : std::nullopt;
        // An absent line, an unreadable one and one bearing another seed are treated alike, so
        // each slot still yields an outcome.
        if (!r || r->seed != seed) {
            r = RunOutcome{};
            r->seed = seed;
            r->end = "crashed";
            r->detail = "the worker playing this seed ended before reporting it";
        }
        out.push_back(std::move(*r));
    }
    return out;
}

}  // namespace bobblimo::sim
