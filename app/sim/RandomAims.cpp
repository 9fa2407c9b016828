/*
 * Plays whole levels with random aims to find turns that never end and fields that fall out of
 * step. Check runs Play for each fixed seed; Play starts a simulation, lets PlayOn fire the shots
 * and turns what is left into an outcome. One state value passes through the lamp choice and the
 * aim of each turn, so a seed repeats the same draws.
 */
#include "app/sim/RandomAims.hpp"

#include "app/sim/AimArea.hpp"
#include "app/sim/Simulation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Button.hpp"
#include "game/powerups/Lamp.hpp"

namespace bobblimo::sim {

namespace {

constexpr float kWallX = AimArea::kWallX;
constexpr float kLowY = AimArea::kLowY;
constexpr float kHighY = AimArea::kHighY;
constexpr int kTries = 20;

}  // namespace

// The state is replaced before any lamp is looked at, so the aim drawn next starts from a new
// value whether or not a lamp is used. The first lamp picked ends the search, even if its button
// cannot be pressed.
void RandomAims::MaybeUseLamp(Simulation& run, std::uint64_t& state) {
    engine::Random choice(state);
    state = static_cast<std::uint64_t>(choice.Range(1, 1 << 30));
    for (Lamp* lamp : run.engine().FindObjectsOfType<Lamp>()) {
        if (lamp->Charge() < 1.0F || !lamp->gameObject().activeInHierarchy()) continue;
        if (choice.Range(0, 2) != 0) continue;
        // Tapped as a player taps it: the button's own action.
        if (auto* button = lamp->gameObject().GetComponent<engine::Button>(); button != nullptr && button->interactable)
            button->onClick.Raise();
        return;
    }
}

// Draws again while the aim lies over the interface, up to kTries times; if all fail, the last one
// drawn is returned anyway.
engine::Vec2 RandomAims::NextAim(Simulation& run, std::uint64_t& state) {
    // The aims have their own stream, so they never shift the game's own random numbers.
    engine::Random aims(state);
    engine::Vec2 aim{0.0F, kHighY};
    for (int i = 0; i < kTries; ++i) {
        aim = {aims.Range(-kWallX, kWallX), aims.Range(kLowY, kHighY)};
        if (!run.OverInterface(aim)) break;
    }
    state = static_cast<std::uint64_t>(aims.Range(1, 1 << 30));
    return aim;
}

void RandomAims::PlayOn(Simulation& run, std::uint64_t seed, int maxShots) {
    // Spreads neighbouring seeds far apart, and the added 1 gives seed 0 a state of 1; seed 1
    // gives 2654435762.
    std::uint64_t state = seed * 2654435761U + 1U;
    for (int shot = 0; shot < maxShots; ++shot) {
        if (run.Ended() || run.OutOfFrames() || !run.stuck().empty() || !run.fieldFault().empty()) break;
        if (!run.WaitUntilReady(Simulation::kShotFrameLimit)) break;
        MaybeUseLamp(run, state);
        run.Fire(NextAim(run, state));
    }
}

RandomAims::Outcome RandomAims::Play(const std::string& levelFile, std::uint64_t seed, int maxShots) {
    Outcome outcome;
    outcome.seed = seed;
    SimOptions options;
    options.levelFile = levelFile;
    options.seed = seed;
    Simulation run(options);
    if (std::string error = run.Start(); !error.empty()) {
        outcome.fault = error;
        return outcome;
    }
    PlayOn(run, seed, maxShots);
    run.Finish();
    const SimResult result = run.Result();
    outcome.shots = static_cast<int>(result.shots.size());
    outcome.won = result.Won();
    // A field fault is reported ahead of a stuck turn. Using up maxShots with the level still open
    // is no fault; stopping short of it is.
    if (!run.fieldFault().empty()) outcome.fault = "field out of step " + run.fieldFault();
    else if (!run.stuck().empty()) outcome.fault = "stuck: " + run.stuck();
    else if (!run.Ended() && outcome.shots < maxShots)
        outcome.fault = "did not end within " + std::to_string(options.maxFrames) + " frames";
    return outcome;
}

// Stops at the first faulty seed and returns its description, leaving summary untouched; an empty
// return means all seeds passed.
std::string RandomAims::Check(const std::string& levelFile, std::string& summary) {
    int turns = 0;
    int won = 0;
    std::string seeds;
    for (const std::uint64_t seed : kCheckSeeds) {
        const Outcome outcome = Play(levelFile, seed, kCheckShots);
        if (!outcome.fault.empty())
            return "random aims, seed " + std::to_string(seed) + ", after " + std::to_string(outcome.shots) +
                   " shots: " + outcome.fault;
        turns += outcome.shots;
        won += outcome.won ? 1 : 0;
        seeds += (seeds.empty() ? "" : " ") + std::to_string(seed);
    }
    summary = "random aims (seeds " + seeds + "): " + std::to_string(turns) + " turns, every one ended, " +
              std::to_string(won) + " won";
    return {};
}

}  // namespace bobblimo::sim
