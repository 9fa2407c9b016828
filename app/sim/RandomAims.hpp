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
    /// Shots per seed in the level check: enough turns to meet the level's kinds, few enough for CI.
    static constexpr int kCheckShots = 15;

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
    /// Random shots on a started run until the level ends, a fault stops it or `maxShots` are fired.
    static void PlayOn(Simulation& run, std::uint64_t seed, int maxShots = 1 << 30);
    /// Plays the level file with random aims from `seed`, to its end or for `maxShots`.
    [[nodiscard]] static Outcome Play(const std::string& levelFile, std::uint64_t seed, int maxShots = 1 << 30);
    /// Every check seed on one level, `kCheckShots` each: an empty fault when every turn ended;
    /// `summary` says how they went.
    [[nodiscard]] static std::string Check(const std::string& levelFile, std::string& summary);
};

}  // namespace bobblimo::sim
