// One drawn frame of a level-sized scene through the SDL window backend (run under xvfb-run).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "game/common/FieldGeometry.hpp"

namespace {

using engine::Color;
using engine::Image;
using engine::Rgba8;

/// A shaded disc like a bubble, `size` pixels across.
Image Disc(int size, Rgba8 colour) {
    Image img(size, size);
    // Distances run from pixel centres to the disc's middle, hence the 0.5 added to x and y: at
    // size 128, r is 64 and pixel 0 lies 63.5 left of centre.
    const float r = static_cast<float>(size) * 0.5F;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5F - r;
            const float dy = static_cast<float>(y) + 0.5F - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Pixels outside the circle are never written, so they keep what a new Image holds.
            if (d > r) continue;
            // Brightness falls linearly from 1.0 in the middle to 0.55 at the rim.
            const float shade = 1.0F - 0.45F * d / r;
            // Alpha is full until one pixel from the rim, then fades to zero: with r = 64, d =
            // 63.5 gives 0.5, stored as 127.
            img.Set(x, y,
                    {static_cast<std::uint8_t>(static_cast<float>(colour.r) * shade),
                     static_cast<std::uint8_t>(static_cast<float>(colour.g) * shade),
                     static_cast<std::uint8_t>(static_cast<float>(colour.b) * shade),
                     static_cast<std::uint8_t>(255.0F * std::clamp(r - d, 0.0F, 1.0F))});
        }
    return img;
}

/// The look of a level in play: background, 71 × 11 field (the lower rows in view), launcher,
/// next bubbles, a 30-dot aiming line, and a HUD of panels and texts drawn as an overlay.
struct LevelScene {
    // Declared before the window, which is built on a reference to it: members are destroyed in
    // reverse order, so the window goes first.
    engine::Engine eng;
    std::unique_ptr<engine::SdlWindow> window;

    LevelScene() {
        engine::SdlWindowConfig config;
        config.softwareRenderer = true;
        config.vsync = false;
        window = std::make_unique<engine::SdlWindow>(eng, config);
        // Without a window the scene stays empty, so a user of this struct has to check ok()
        // before drawing.
        if (!window->ok()) return;
        auto& lib = eng.Service<engine::SpriteLibrary>();
        const Rgba8 colours[6] = {{40, 90, 230, 255},  {40, 190, 60, 255},  {220, 40, 40, 255},
                                  {150, 60, 200, 255}, {240, 210, 40, 255}, {250, 140, 30, 255}};
        for (int i = 0; i < 6; ++i) lib.Register("ball" + std::to_string(i), Disc(128, colours[i]), 190.0F);
        Image bg(270, 480);
        // Integer division keeps the gradient within a byte: red runs from 40 to 99 down the
        // image, green from 80 to 124 across it.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 270; ++x)
                bg.Set(x, y, {static_cast<std::uint8_t>(40 + y / 8), static_cast<std::uint8_t>(80 + x / 6), 140, 255});
        lib.Register("background", bg, 48.0F);
        lib.Register("dot", Disc(24, {255, 255, 255, 255}), 100.0F);
        eng.Service<engine::SortingLayers>().SetLayers({"Background", "Default", "UI layer"});

        auto& cam = eng.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().orthographicSize = 5.0F;

        auto& back = eng.CreateObject("Background").AddComponent<engine::SpriteRenderer>("background");
        back.sortingLayerName = "Background";

        // Rows numbered from the top of the field; the field hangs so its last 14 rows show.
        using bobblimo::FieldGeometry;
        for (int row = 0; row < FieldGeometry::kRows; ++row)
            for (int col = 0; col < FieldGeometry::kColumns; ++col) {
                // The index stays within 0 to 5, so it always names a registered ball. Neighbours
                // in a row differ by 3 (row 0 alternates 0 and 3, row 1 alternates 1 and 4), so
                // three rows use all six images.
                auto& b = eng.CreateObject("Ball").AddComponent<engine::SpriteRenderer>(
                    "ball" + std::to_string((row * 7 + col * 3) % 6));
                const float x = -3.35F + static_cast<float>(col) * FieldGeometry::kCellWidth +
                                (row % 2 != 0 ? FieldGeometry::kRowOffset : 0.0F);
                // Row 56 sits at y = 4.2; smaller row numbers go above it, larger ones below.
                const float y = 4.2F - static_cast<float>(row - 56) * FieldGeometry::kCellHeight;
                b.transform().SetPosition({x, y, 0});
                b.sortingOrder = 1;
            }
        for (int i = 0; i < 3; ++i) {
            auto& b = eng.CreateObject("launcher").AddComponent<engine::SpriteRenderer>("ball" + std::to_string(i));
            b.transform().SetPosition({-1.0F + static_cast<float>(i), -4.0F, 0});
        }
        for (int i = 0; i < 30; ++i) {
            auto& d = eng.CreateObject("dot").AddComponent<engine::SpriteRenderer>("dot");
            d.transform().SetPosition({static_cast<float>(i) * 0.08F, -3.5F + static_cast<float>(i) * 0.2F, 0});
            // Fades along the line from 1.0 at the first dot to 0.275 at the last.
            d.color.a = 1.0F - static_cast<float>(i) / 40.0F;
            d.sortingOrder = 5;
        }
        // The callback captures nothing and builds its labels on each call, so it depends on no
        // scene member's lifetime.
        eng.Service<engine::Renderer>().AddOverlay([](engine::RenderBackend& b) {
            b.DrawRect({{270, 930}, {540, 60}, 0, {0, 0, 0, 0.45F}});
            b.DrawRect({{270, 30}, {540, 60}, 0, {0, 0, 0, 0.45F}});
            const char* labels[] = {"Score 12340", "Moves 23", "Level 17", "Target 4/9"};
            for (int i = 0; i < 4; ++i) {
                engine::TextDraw t;
                t.text = labels[i];
                // Four columns of 135 side by side fill the 540 width.
                t.box = {static_cast<float>(i) * 135.0F, 905, 135, 50};
                t.fontSize = 22;
                t.bold = true;
                b.DrawText(t);
            }
        });
        eng.Step();  // first frame uploads everything
        // Both steps run in the constructor, ahead of the benchmark loops, so their cost is not
        // timed.
        eng.Step();
    }
};

// Times drawing and presenting alone: the engine is not stepped inside the loop, so the same scene
// is drawn on every pass.
void BM_DrawFrame(benchmark::State& state) {
    LevelScene scene;
    if (!scene.window->ok()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    auto& renderer = scene.eng.Service<engine::Renderer>();
    for (auto _ : state) {
        renderer.DrawFrame();
        scene.window->backend().Present();
    }
    // Read once after the loop, so both counters describe the last frame, not a sum over the
    // iterations.
    state.counters["sprites"] = renderer.lastFrame().drawn;
    state.counters["culled"] = renderer.lastFrame().culled;
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

// Times a full engine step plus the present, which the loop calls itself; set against BM_DrawFrame
// it shows what the rest of the step costs.
void BM_EngineFrameWithDrawing(benchmark::State& state) {
    LevelScene scene;
    if (!scene.window->ok()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    for (auto _ : state) {
        scene.eng.Step();
        scene.window->backend().Present();
    }
}
BENCHMARK(BM_EngineFrameWithDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

// The BENCHMARK lines register their functions during static initialisation, so the main generated
// here finds both.
BENCHMARK_MAIN();
