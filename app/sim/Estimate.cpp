/*
 * Starts the level once to learn its number and goal, has EstimatePool play it over a run of
 * seeds, then prints what EstimateReport makes of the outcomes. The probe sits in its own block,
 * so its Simulation is destroyed before the plays begin. The JSON is written before faults are
 * looked at, so it comes out even when the exit status is 4.
 */
#include "app/sim/Estimate.hpp"

#include "app/sim/EstimatePool.hpp"
#include "app/sim/EstimateReport.hpp"
#include "app/sim/NoisyPlayer.hpp"
#include "app/sim/Simulation.hpp"

namespace bobblimo::sim {

int Estimate::Run(const SimOptions& options, std::ostream& out, std::ostream& err) {
    int level = 0;
    std::string goal;
    {
        // One start up front, so a level that cannot be played says so once, not per run.
        Simulation probe(options);
        if (const std::string error = probe.Start(); !error.empty()) {
            err << "bobblimo-sim: " << error << "\n";
            return 2;
        }
        level = probe.levelNumber();
        goal = probe.Result().goal;
    }
    const float skill = options.skill.value_or(NoisyPlayer::kDefaultSkill);
    const int workers = options.jobs.value_or(EstimatePool::DefaultWorkers());
    const auto runs = EstimatePool::Play(options, options.seed, options.estimate.value_or(1), skill, workers);
    out << EstimateReport::Json(level, goal, skill, runs);
    int faults = 0;
    for (const RunOutcome& r : runs)
        if (r.Fault()) {
            // The count is 0 only at the first faulty play, so that one is described and later
            // ones are just counted.
            if (faults++ == 0) err << "bobblimo-sim: level " << level << " seed " << r.seed << ": " << r.end << ": " << r.detail << "\n";
        }
    if (faults > 0) {
        err << "bobblimo-sim: " << faults << " of " << runs.size() << " plays of level " << level << " did not end cleanly\n";
        return 4;
    }
    return 0;
}

}  // namespace bobblimo::sim
