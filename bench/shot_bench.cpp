// One shot on the headless game scene: the guide's computation per held frame, and a whole shot
// from release to the next Playing (flight, snap, match of three, sweep).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/resources/Resources.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/playfield/DrawLine.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/scenes/GameInstall.hpp"
#include "game/scenes/GameSceneBuilder.hpp"

namespace {

using bobblimo::GameEvent;
using bobblimo::GameState;

// Nine full rows, red at the bottom middle, so a red shot there pops three.
std::string Level() {
    std::string text = "MODE 0\nSIZE 11/9\nLIMIT 0/99\nCOLOR LIMIT 3\nSTARS 100/200/300\n";
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 11; ++c) {
            // Row 8 is the last of the nine. Its columns 4 and 5 get code 3, the rest of it gets 1
            // because r is even, and no other cell holds a 3, so the shot ball has to be the third
            // red.
            const bool red = r == 8 && (c == 5 || c == 4);
            text += std::string(red ? "3" : (r % 2 == 0 ? "1" : "2")) + (c < 10 ? " " : "\n");
        }
    return text;
}

// The static resets come first because that state outlives an engine and BM_WholeShot builds a new
// engine per iteration. The level text and OpenLevel are in place before the scene loads.
std::unique_ptr<engine::Engine> PlayingScene() {
    bobblimo::LevelData::Reset();
    bobblimo::LevelEditorBase::Reset();
    bobblimo::InitScriptName::InitScript::ResetStatics();
    engine::EngineConfig config;
    config.assetsRoot = BOBBLIMO_ASSETS_DIR;
    auto e = std::make_unique<engine::Engine>(std::move(config));
    e->log().SetEchoToStderr(false);
    bobblimo::GameSceneBuilder::Register(*e);
    bobblimo::GameInstall::RegisterTemplates(*e);
    e->resources().AddText("Levels/901", Level());
    e->store().SetInt("OpenLevel", 901);
    bobblimo::LevelData::GetTargetOnLevel(901, [&e](const std::string& p) { return e->resources().LoadText(p); });
    e->scenes().LoadScene("game");
    e->RunFrames(130);
    GameEvent::SetGameStatus(GameState::Playing);
    // BM_WholeShot dereferences lauchingBall unchecked, so the scene is stepped here until the
    // launcher holds a ball.
    e->RunUntil(
        [] {
            auto* c = bobblimo::mainscript::Instance.get();
            return c && c->lauchingBall && c->lauchingBall->newBall;
        },
        200);
    return e;
}

// Pointer events are queued in screen coordinates, so aims given in world units pass through the
// main camera.
engine::Vec2 Screen(engine::Engine& e, engine::Vec2 world) {
    return engine::Camera::main(e)->WorldToScreenPoint({world.x, world.y, 0.0F}).xy();
}

void BM_GuideWhileHeld(benchmark::State& state) {
    auto e = PlayingScene();
    // Pressed once and never released, so every timed iteration is a held frame.
    e->input().QueuePointerDown(Screen(*e, {0.5F, 1.0F}));
    e->Step();
    float x = -2.0F;
    for (auto _ : state) {
        x = x > 2.0F ? -2.0F : x + 0.01F;  // the aim moves every frame, so the dots are re-placed
        e->input().QueuePointerMove(Screen(*e, {x, 1.0F}));
        e->Step();
    }
}
BENCHMARK(BM_GuideWhileHeld);

void BM_WholeShot(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = PlayingScene();
        bobblimo::mainscript& controller = *bobblimo::mainscript::Instance;
        // The ball is forced to red so that it matches the two reds in Level() and each iteration
        // plays the same pop.
        controller.lauchingBall->gameObject().GetComponent<bobblimo::ColorManager>()->SetColor(
            bobblimo::ItemColor::RED);
        const engine::Vec2 aim{-0.165F, -0.5F};
        state.ResumeTiming();
        e->input().QueuePointerDown(Screen(*e, aim));
        // This step gives the press a frame of its own before the release is queued.
        e->Step();
        e->input().QueuePointerUp(Screen(*e, aim));
        e->Step();
        int n = 0;
        // The shot is over when the status is Playing again and newBall is empty. The limit of
        // 1200 frames ends the loop if that never happens.
        while (n < 1200 && !(GameEvent::GameStatus() == GameState::Playing && !controller.newBall)) {
            e->Step();
            ++n;
        }
        // Overwritten by each iteration, so the counter shows the last shot, without the two input
        // steps.
        frames = n;
        state.PauseTiming();
        // Destroyed while the clock is paused; left to the end of the scope, the teardown would be
        // timed.
        e.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_WholeShot)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
