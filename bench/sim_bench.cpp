// How much faster than real time the simulator plays a whole level (--until-end) on the largest
// shipped level, and what the costliest shot of that run takes per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/sim/Simulation.hpp"
#include "engine/core/Log.hpp"

namespace {

/// The shipped level with the most bubbles at the start (the later one on a tie).
int LargestShippedLevel() {
    int best = 1;
    int bestCells = -1;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BOBBLIMO_ASSETS_DIR) + "/Levels", ec)) {
        const auto number = bobblimo::sim::NumberFromFileName(entry.path().string());
        if (!number) continue;
        std::ifstream in(entry.path());
        std::string line;
        int cells = 0;
        while (std::getline(in, line)) {
            if (line.empty() || std::isalpha(static_cast<unsigned char>(line.front())) != 0) continue;
            std::istringstream codes(line);
            int code = 0;
            while (codes >> code) cells += code != 0 ? 1 : 0;
        }
        if (cells > bestCells || (cells == bestCells && *number > best)) {
            best = *number;
            bestCells = cells;
        }
    }
    return best;
}

void BM_PlayLargestLevelUntilEnd(benchmark::State& state) {
    engine::Log log;
    log.SetEchoToStderr(false);
    bobblimo::sim::SimOptions options;
    options.level = LargestShippedLevel();
    options.untilEnd = true;
    options.seed = static_cast<std::uint64_t>(state.range(0));
    double gameSeconds = 0.0;
    double worstShotFrameMs = 0.0;
    int worstShotFrames = 0;
    std::int64_t frames = 0;
    int shots = 0;
    for (auto _ : state) {
        bobblimo::sim::Simulation run(options);
        if (const std::string error = run.Start(); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        run.Play();
        run.Finish();
        const auto result = run.Result();
        gameSeconds += result.gameSeconds;
        frames += result.frames;
        shots += static_cast<int>(result.shots.size());
        if (run.worstShotFrames() > 0) {
            const double perFrame = run.worstShotSeconds() * 1000.0 / run.worstShotFrames();
            if (perFrame > worstShotFrameMs) {
                worstShotFrameMs = perFrame;
                worstShotFrames = run.worstShotFrames();
            }
        }
        benchmark::DoNotOptimize(result.score);
    }
    state.counters["level"] = options.level.value_or(0);
    // Game seconds per wall-clock second: the times-real-time figure.
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["shots"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
    state.counters["worst_shot_frames"] = worstShotFrames;
    state.counters["worst_shot_ms_per_frame"] = worstShotFrameMs;
}

BENCHMARK(BM_PlayLargestLevelUntilEnd)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);  // rates per CPU second: one core, however loaded the machine

}  // namespace

BENCHMARK_MAIN();
