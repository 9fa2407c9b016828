// A player that plays like a person: it reads the aiming guide for each aim it tries, prefers the
// better shots without always taking the best, and its release is a little off. It knows only
// what the screen shows: the field, the guide and the bubble in the launcher.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"

namespace bobblimo::sim {

class Simulation;

class NoisyPlayer {
public:
    /// Skill runs from 0 (a beginner) to 1 (a careful expert); the estimator's default is 0.5.
    static constexpr float kDefaultSkill = 0.5F;

    NoisyPlayer(float skill, std::uint64_t seed);

    /// One turn: uses a full lamp when there is one, then aims, chooses and fires. False when no
    /// shot could be fired (the level ended, or the launcher never became ready).
    bool Turn(Simulation& run);

    /// The spread (standard deviation, degrees) of the release angle at this skill.
    [[nodiscard]] static float AngleSpread(float skill);
    /// How loosely the player prefers better ratings: the softness of its choice.
    [[nodiscard]] static float Softness(float skill);
    /// What a rating of the built-in player is worth to a person, in bubbles brought down.
    [[nodiscard]] static double Worth(int rating);
    /// The index picked from the built-in player's ratings (negative: an aim the player will not
    /// take). Better ratings are likelier; none is certain unless it is the only one left.
    [[nodiscard]] static std::size_t Choose(const std::vector<int>& ratings, float skill, engine::Random& random);
    /// A normal draw of mean 0 and deviation 1.
    [[nodiscard]] static float Normal(engine::Random& random);
    /// `aim` turned about `launcher` by `degrees` (counter-clockwise), at the same distance.
    [[nodiscard]] static engine::Vec2 Turned(engine::Vec2 launcher, engine::Vec2 aim, float degrees);

    /// Moves the player has spent so far (the winning shot included, the win's bonus shots not).
    [[nodiscard]] int movesUsed() const { return movesUsed_; }

private:
    void UseFullLamp(Simulation& run);

    float skill_;
    engine::Random random_;
    int movesUsed_ = 0;
};

}  // namespace bobblimo::sim
