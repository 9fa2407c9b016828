// One drawn frame of the real game scene with the largest shipped level, 540 × 960, software
// renderer (run under xvfb-run; without a display it prints why and skips).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/levels/LevelTextParser.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/map/LevelsMap.hpp"
#include "game/scenes/GameInstall.hpp"

namespace {

using bobblimo::LevelTextParser;

/// Bubbles in a level text's grid (cells with a code other than 0).
int BubbleCount(const std::string& text) {
    int count = 0;
    std::string error;
    for (const auto& line : LevelTextParser::SplitLines(text)) {
        if (LevelTextParser::Classify(line.text) != LevelTextParser::LineKind::Grid) continue;
        if (const auto cells = LevelTextParser::GridNumbers(line.text, error))
            for (const int cell : *cells) count += cell != 0 ? 1 : 0;
    }
    return count;
}

/// The shipped level with the most bubbles.
int LargestLevel(const engine::Resources& resources) {
    int best = 1;
    int bestCount = -1;
    const int levels = bobblimo::LevelsMap::CountLevelTexts(resources);
    for (int n = 1; n <= levels; ++n) {
        const auto text = resources.LoadText(bobblimo::LevelData::LevelPath(n));
        const int count = text ? BubbleCount(*text) : -1;
        if (count > bestCount) {
            best = n;
            bestCount = count;
        }
    }
    return best;
}

/// The game as the window runs it, in play on the largest level, with the aiming line held out.
struct LevelInPlay {
    engine::Log log;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::SdlWindow> window;
    int level = 0;
    bool playing = false;

    explicit LevelInPlay(bool software = true) {
        log.SetEchoToStderr(false);
        engine::EngineConfig config;
        config.assetsRoot = engine::Resources::FindAssetsRoot(BOBBLIMO_ASSETS_DIR).string();
        eng = std::make_unique<engine::Engine>(std::move(config));
        engine::SdlWindowConfig windowConfig;  // 540 × 960
        windowConfig.softwareRenderer = software;
        windowConfig.vsync = false;
        window = std::make_unique<engine::SdlWindow>(*eng, windowConfig);
        if (!window->ok()) return;
        bobblimo::GameInstall::Install(*eng);
        level = LargestLevel(eng->resources());
        eng->store().SetInt(bobblimo::StoreKeys::OpenLevel, level);
        eng->scenes().LoadScene("game");
        playing = eng->RunUntil([] { return bobblimo::GameEvent::GameStatus() == bobblimo::GameState::Playing; }, 1200);
        const bobblimo::mainscript* controller = bobblimo::mainscript::Instance.get();
        const engine::Camera* camera = engine::Camera::main(*eng);
        if (!playing || controller == nullptr || !controller->boxCatapult || camera == nullptr) return;
        // Press above the launcher and keep holding: the aiming dots show and stay.
        const engine::Vec3 launcher = controller->boxCatapult->transform().position();
        const engine::Vec3 aim = camera->WorldToScreenPoint({launcher.x + 0.8F, 1.5F, 0.0F});
        eng->input().QueuePointerDown({aim.x, aim.y});
        eng->RunFrames(30);
    }
};

void Report(benchmark::State& state, const LevelInPlay& game) {
    const auto& stats = game.eng->Service<engine::Renderer>().lastFrame();
    state.counters["level"] = game.level;
    state.counters["sprites"] = stats.drawn;
    state.counters["culled"] = stats.culled;
}

bool Ready(benchmark::State& state, const LevelInPlay& game) {
    if (!game.window->ok()) {
        state.SkipWithError("the window could not open");
        return false;
    }
    if (!game.playing) {
        state.SkipWithError("the level never came to play");
        return false;
    }
    return true;
}

/// Draws the level's frame in full, again and again, through the software renderer or the one the
/// window picks by default.
void DrawFrames(benchmark::State& state, bool software) {
    LevelInPlay game(software);
    if (!Ready(state, game)) return;
    auto& renderer = game.eng->Service<engine::Renderer>();
    for (auto _ : state) {
        // The same frame again would be held back unchanged: draw it in full every time.
        game.window->frames().Invalidate();
        renderer.DrawFrame();
        game.window->backend().Present();
    }
    Report(state, game);
}

void BM_DrawLevelFrame(benchmark::State& state) { DrawFrames(state, true); }
BENCHMARK(BM_DrawLevelFrame)->Unit(benchmark::kMillisecond);

/// The same frame through the renderer the window picks by default. Where OpenGL would only draw
/// on the CPU (Mesa's llvmpipe under Xvfb) the window falls back to SDL's software renderer, so
/// there this measures the same path as above.
void BM_DrawLevelFrameDefaultRenderer(benchmark::State& state) { DrawFrames(state, false); }
BENCHMARK(BM_DrawLevelFrameDefaultRenderer)->Unit(benchmark::kMillisecond);

/// A whole frame as the window loop runs it: events, simulation, drawing, present.
void BM_LevelFrameWithSimulation(benchmark::State& state) {
    LevelInPlay game;
    if (!Ready(state, game)) return;
    for (auto _ : state) {
        game.window->PollEvents();
        game.eng->Step();
        game.window->backend().Present();
    }
    Report(state, game);
}
BENCHMARK(BM_LevelFrameWithSimulation)->Unit(benchmark::kMillisecond);

/// Why there is nothing to draw on, or empty when a display is there. SDL would otherwise fall
/// back to its offscreen driver, which is not what this figure is about.
std::string NoDisplay() {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return "DISPLAY is not set";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    const std::string driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!set("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) return "only SDL's " + driver + " driver";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    // No display, no drawing: a skip, not a failure.
    if (const std::string why = NoDisplay(); !why.empty()) {
        std::printf("draw_level_bench skipped: no display (%s); run it under xvfb-run\n", why.c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
