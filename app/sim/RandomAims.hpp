// A player who aims anywhere: a level played with random aims from a seed. Whatever the aims,
// every turn must end and the field must stay in step; the level check runs a few seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace bobblimo::sim {

class Simulation;

class RandomAims {
public:
    /// The seeds the level check plays every level with.
    static constexpr std::uint64_t kCheckSeeds[] = {1, 2, 3};

    struct Outcome {
        std::uint64_t seed = 0;
        int shots = 0;
        bool won = false;
        /// Why the run is a fault (a turn that never ended, the field out of step); empty when none.
        std::string fault;
    };

    /// Now and then taps a full lamp, loading its power-up into the launcher bubble.
    static void MaybeUseLamp(Simulation& run, std::uint64_t& state);
    /// A random aim above the guide's lowest line and not over a button.
    [[nodiscard]] static engine::Vec2 NextAim(Simulation& run, std::uint64_t& state);
    /// Random shots on a started run until the level ends or a fault stops it.
    static void PlayOn(Simulation& run, std::uint64_t seed);
    /// Plays the level file to its end with random aims from `seed`.
    [[nodiscard]] static Outcome Play(const std::string& levelFile, std::uint64_t seed);
    /// Every check seed on one level: an empty fault when all ended; `summary` says how they went.
    [[nodiscard]] static std::string Check(const std::string& levelFile, std::string& summary);
};

}  // namespace bobblimo::sim
