// One play of a level by the human-like player, reduced to what the difficulty estimate needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/sim/SimOptions.hpp"

namespace bobblimo::sim {

struct RunOutcome {
    std::uint64_t seed = 0;
    /// "won", "lost", or a fault: "stuck" (a turn that never ended), "field" (field out of step),
    /// "unfinished" (the level neither won nor lost in its frames), "error" (did not start),
    /// "crashed" (the worker playing it died).
    std::string end;
    int stars = 0;
    int score = 0;
    int endScore = 0;  // the score when the level ended, before a win's bonus shots
    int movesUsed = 0;
    int budget = 0;
    std::string detail;  // what went wrong, for the faults

    [[nodiscard]] bool Won() const { return end == "won"; }
    [[nodiscard]] bool Fault() const { return end != "won" && end != "lost"; }
    /// One line of text that `Parse` reads back (how workers hand their runs over).
    [[nodiscard]] std::string Line() const;
    [[nodiscard]] static std::optional<RunOutcome> Parse(const std::string& line);
};

/// Plays the level of `options` with `seed` for the game and the player; `skill` as the player's.
RunOutcome PlayOnce(const SimOptions& options, std::uint64_t seed, float skill);

}  // namespace bobblimo::sim
