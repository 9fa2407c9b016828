/*
 * Plays one seed of a level and reduces it to a RunOutcome, which Line and Parse carry as a line
 * of JSON. PlayOnce lets a NoisyPlayer take turns until the run ends, faults or uses up its
 * frames, then finishes the run and names how it ended. Line and Parse must keep the same keys,
 * since Parse rejects a line lacking any of them but "detail".
 */
#include "app/sim/EstimateRun.hpp"

#include <nlohmann/json.hpp>

#include "app/sim/NoisyPlayer.hpp"
#include "app/sim/Simulation.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/mainscript.hpp"

namespace bobblimo::sim {

std::string RunOutcome::Line() const {
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["end"] = end;
    j["stars"] = stars;
    j["score"] = score;
    j["end_score"] = endScore;
    j["moves"] = movesUsed;
    j["budget"] = budget;
    if (!detail.empty()) j["detail"] = detail;
    return j.dump();
}

std::optional<RunOutcome> RunOutcome::Parse(const std::string& line) {
    // The last argument turns off exceptions for malformed text, which comes back as a discarded
    // value. A missing key or a wrong type still throws further down, hence the try.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    try {
        RunOutcome r;
        r.seed = j.at("seed").get<std::uint64_t>();
        r.end = j.at("end").get<std::string>();
        r.stars = j.at("stars").get<int>();
        r.score = j.at("score").get<int>();
        r.endScore = j.at("end_score").get<int>();
        r.movesUsed = j.at("moves").get<int>();
        r.budget = j.at("budget").get<int>();
        if (j.contains("detail")) r.detail = j.at("detail").get<std::string>();
        return r;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

RunOutcome PlayOnce(const SimOptions& options, std::uint64_t seed, float skill) {
    SimOptions o = options;
    o.seed = seed;
    // Shots asked for in the options are dropped, so the turns come from the NoisyPlayer below.
    o.shots.clear();
    o.autoShots.reset();
    o.untilEnd = false;
    RunOutcome out;
    out.seed = seed;
    Simulation run(o);
    if (std::string error = run.Start(); !error.empty()) {
        out.end = "error";
        out.detail = std::move(error);
        return out;
    }
    // Taken after Start and before the first turn, because turns lower this amount.
    out.budget = static_cast<int>(LevelData::LimitAmount());
    NoisyPlayer player(skill, seed);
    while (!run.Ended() && !run.OutOfFrames() && run.stuck().empty() && run.fieldFault().empty()) {
        // A turn that fired nothing (the launcher was not ready) waits for the launcher once more;
        // the frame budget ends a level that never gets going again.
        if (!player.Turn(run) && !run.Ended() && !run.WaitUntilReady(Simulation::kShotFrameLimit)) break;
    }
    // Must be read before Finish, as the score may still grow there; out.score is the figure after
    // it.
    out.endScore = mainscript::score;
    run.Finish();
    const SimResult result = run.Result();
    out.score = result.score;
    out.stars = result.stars;
    out.movesUsed = player.movesUsed();
    // Faults are tested ahead of the result, so a won play whose field fell out of step is
    // reported as "field".
    if (!run.fieldFault().empty()) {
        out.end = "field";
        out.detail = run.fieldFault();
    } else if (!run.stuck().empty()) {
        out.end = "stuck";
        out.detail = run.stuck();
    } else if (result.Won()) {
        out.end = "won";
    } else if (result.Lost()) {
        out.end = "lost";
    } else {
        out.end = "unfinished";
        out.detail = "neither won nor lost within " + std::to_string(o.maxFrames) + " frames (" + result.state + ")";
    }
    if (!out.Won()) out.stars = 0;
    return out;
}

}  // namespace bobblimo::sim
