// One headless run of the real game scene: builds the engine and the level, plays the opening as
// a player would, fires scripted or automatic shots and reports what happened.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/PanelFinder.hpp"
#include "app/sim/SimOptions.hpp"
#include "app/sim/SimResult.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "game/common/ItemColor.hpp"

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace bobblimo {
class Ball;
}

namespace bobblimo::sim {

class Simulation {
public:
    /// Frames a shot may take from its press until play goes on before it counts as stuck.
    static constexpr int kShotFrameLimit = 60 * 60;
    /// Frames the opening (field move, banners) may take.
    static constexpr int kOpeningFrameLimit = 60 * 30;

    explicit Simulation(SimOptions options);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    /// Builds the engine, puts the level in place, loads "game" and plays the opening up to
    /// `Playing`. Empty on success, else one line saying what failed.
    [[nodiscard]] std::string Start();
    /// The shots of the options, then the built-in player; stops when the level ends.
    void Play();
    /// Runs on after the level's end until its end banner (win menu or fail offer) is up.
    void Finish();
    [[nodiscard]] SimResult Result() const;
    /// With --server: runs frames until every online request has its reply (or its time-out).
    void SettleOnline();

    /// Steps until the launcher holds a ready bubble and the phase is `Playing`. False when the
    /// level ended or the frame budget ran out first.
    bool WaitUntilReady(int maxFrames);
    /// Presses at the world point, holds 3 frames, releases and follows the shot to its end.
    /// False when the shot could not be fired or did not resolve.
    bool Fire(engine::Vec2 world);
    /// One shot chosen by the built-in player.
    bool FireAuto();
    /// Whether a release at the world point would land on a button (and so not fire).
    [[nodiscard]] bool OverInterface(engine::Vec2 world) const;
    /// One frame, with the run's per-frame duties (opening panels, shot tracking).
    void Step();
    /// The world centre of a grid cell right now; none outside the grid.
    [[nodiscard]] std::optional<engine::Vec2> CellCentre(int row, int col) const;

    [[nodiscard]] bool Ended() const;
    [[nodiscard]] bool OutOfFrames() const { return frames_ >= options_.maxFrames; }
    [[nodiscard]] const std::string& fieldFault() const { return fieldFault_; }
    [[nodiscard]] const std::string& stuck() const { return stuck_; }
    [[nodiscard]] engine::Engine& engine() { return *engine_; }
    [[nodiscard]] std::int64_t frames() const { return frames_; }
    /// The highest frame count of one shot so far, and the real seconds it took.
    [[nodiscard]] int worstShotFrames() const { return worstShotFrames_; }
    [[nodiscard]] double worstShotSeconds() const { return worstShotSeconds_; }

    /// The level text's number as the run uses it.
    [[nodiscard]] int levelNumber() const { return level_; }
    /// The loader's figures of the level: "goal Top, colours BLUE RED, rows 3, cubs 0".
    [[nodiscard]] const std::string& figures() const { return figures_; }

private:
    std::string PutLevelInPlace();
    /// --server: the map scene, the sign-in through the game's own client, its sync settled.
    std::string SignIn();
    void DriveOpening();
    /// Ends whichever opening panel is showing; true when one was.
    bool ClosePanels();
    void ApplyBoosts();
    void TrackShot();
    /// The shot at `world` from a ready launcher; `pressed` when the pointer is already down.
    bool Shoot(engine::Vec2 world, bool pressed);
    [[nodiscard]] bool Ready() const;
    /// Why play has not gone on: what the game blocker still waits for.
    [[nodiscard]] std::string WhatBlocks() const;
    [[nodiscard]] engine::Vec2 ToScreen(engine::Vec2 world) const;
    [[nodiscard]] bobblimo::Ball* LauncherBall() const;

    SimOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    int level_ = 1;
    std::string figures_;
    std::int64_t frames_ = 0;
    int prePlayFrames_ = 0;
    PanelFinder panels_;
    bool opened_ = false;
    bool endSeen_ = false;
    bool boostsApplied_ = false;
    engine::Random playerRandom_;

    struct ShotTrack {
        engine::Ref<bobblimo::Ball> ball;
        std::vector<engine::Ref<bobblimo::Ball>> before;
        std::vector<bool> fell;
        std::optional<CellAim> landed;
    };
    std::optional<ShotTrack> track_;
    std::vector<ShotRecord> shots_;
    std::string fieldFault_;
    std::string stuck_;
    bool refused_ = false;  // the last release fired nothing
    int worstShotFrames_ = 0;
    double worstShotSeconds_ = 0.0;
};

}  // namespace bobblimo::sim
