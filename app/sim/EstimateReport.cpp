/*
 * Condenses the outcomes of many plays into one line of JSON. A single pass splits finished plays
 * from faulty ones, and the figures are then worked out from what it gathered. Faulty plays add no
 * moves, scores or stars, yet they stay in the run count that the win rate and mean stars are
 * divided by.
 */
#include "app/sim/EstimateReport.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace bobblimo::sim {

namespace {

// perUnit is the number of steps in one whole: with 1000, two wins in three runs become 0.667.
double Rounded(double v, double perUnit) { return std::round(v * perUnit) / perUnit; }

nlohmann::ordered_json Spread(const std::vector<int>& values, std::initializer_list<int> points) {
    nlohmann::ordered_json j;
    for (const int p : points) j["p" + std::to_string(p)] = EstimateReport::Percentile(values, p);
    return j;
}

}  // namespace

int EstimateReport::Percentile(std::vector<int> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Ten values at p = 25 give 2.5, rounded up to rank 3, which is index 2. The clamp lifts p = 0
    // to rank 1, so taking 1 away cannot wrap below zero.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
    const auto at = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[at];
}

std::string EstimateReport::Json(int level, const std::string& goal, float skill, const std::vector<RunOutcome>& runs) {
    int wins = 0;
    int budget = 0;
    std::array<int, 4> stars{};
    std::vector<int> moves;
    std::vector<int> scores;
    std::vector<int> winScores;
    std::vector<int> goalScores;
    nlohmann::ordered_json faults = nlohmann::ordered_json::array();
    int stuck = 0;
    for (const RunOutcome& r : runs) {
        // Read before the fault test, so a faulty play can supply the budget too; one that never
        // started holds 0 and changes nothing.
        budget = std::max(budget, r.budget);
        if (r.Fault()) {
            // Plays ending in "field" or "error" are listed as faults but not counted here.
            if (r.end == "stuck" || r.end == "unfinished" || r.end == "crashed") ++stuck;
            faults.push_back({{"seed", r.seed}, {"end", r.end}, {"detail", r.detail}});
            continue;
        }
        moves.push_back(r.movesUsed);
        scores.push_back(r.score);
        if (r.Won()) {
            ++wins;
            winScores.push_back(r.score);
            goalScores.push_back(r.endScore);
        }
        // The clamp keeps the index inside the four slots whatever number the outcome carries.
        ++stars[static_cast<std::size_t>(std::clamp(r.stars, 0, 3))];
    }
    // With no runs the divisor is 1, so the rates come out as 0 instead of dividing by zero.
    const double n = runs.empty() ? 1.0 : static_cast<double>(runs.size());
    double meanMoves = 0.0;
    for (const int m : moves) meanMoves += m;
    if (!moves.empty()) meanMoves /= static_cast<double>(moves.size());

    nlohmann::ordered_json j;
    j["level"] = level;
    j["goal"] = goal;
    j["skill"] = Rounded(skill, 1000.0);
    j["runs"] = runs.size();
    j["first_seed"] = runs.empty() ? 0 : runs.front().seed;
    j["moves_budget"] = budget;
    j["wins"] = wins;
    j["win_rate"] = Rounded(wins / n, 1000.0);
    j["stars"] = {{"0", stars[0]}, {"1", stars[1]}, {"2", stars[2]}, {"3", stars[3]}};
    j["mean_stars"] = Rounded((stars[1] + 2.0 * stars[2] + 3.0 * stars[3]) / n, 1000.0);
    j["moves_used"] = {{"mean", Rounded(meanMoves, 100.0)},
                       {"p10", Percentile(moves, 10)},
                       {"p90", Percentile(moves, 90)}};
    j["score"] = Spread(scores, {10, 25, 50, 75, 90});
    j["win_score"] = Spread(winScores, {50, 85});
    // The lowest score at which a play reached its goal: the first star must not ask for more.
    j["goal_score_min"] = goalScores.empty() ? 0 : *std::min_element(goalScores.begin(), goalScores.end());
    j["turns_never_ended"] = stuck;
    j["faults"] = std::move(faults);
    nlohmann::ordered_json each = nlohmann::ordered_json::array();
    // Each row is a bare array read by position, faulty plays included, so reordering the values
    // changes the format.
    for (const RunOutcome& r : runs)
        each.push_back({r.seed, r.end, r.stars, r.score, r.movesUsed, r.endScore});
    j["each"] = std::move(each);
    return j.dump() + "\n";
}

}  // namespace bobblimo::sim
