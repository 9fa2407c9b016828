/*
 * Drives the game frame by frame: polls the window, steps the engine by the elapsed time, takes
 * wanted screenshots, presents, then sleeps if nothing else sets the pace. Run repeats RunFrame
 * until it returns false and turns a failed final shot into exit code 1. Screenshots are read
 * after the step and before the present, because SDL leaves the back buffer undefined once it has
 * been presented.
 */
#include "engine/sdl/SdlApp.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/sdl/SdlWindow.hpp"

namespace engine {

SdlApp::SdlApp(Engine& engine, SdlWindow& window, SdlAppOptions options)
    : engine_(&engine), window_(&window), options_(std::move(options)) {}

int SdlApp::Run() {
    if (!window_->ok()) {
        engine_->log().Error("The window is not open; nothing to run");
        return 1;
    }
    lastCounter_ = SDL_GetPerformanceCounter();
    while (RunFrame()) {
    }
    engine_->log().Info("Frames drawn " + std::to_string(window_->frames().drawnFrames()) + ", held back unchanged " +
                        std::to_string(window_->frames().heldBackFrames()));
    // Only the shot at the frame limit sets this flag; key and requested shots leave the exit code
    // alone.
    return shotFailed_ ? 1 : 0;
}

bool SdlApp::RunFrame() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const std::uint64_t frameStart = SDL_GetPerformanceCounter();
    // A caller that uses RunFrame without Run gets a zero first delta instead of the whole counter
    // value.
    if (lastCounter_ == 0) lastCounter_ = frameStart;
    if (!window_->PollEvents() || engine_->quitRequested()) {
        if (!options_.screenshotPath.empty() && frames_ > 0 && options_.frames > 0 && frames_ < options_.frames)
            engine_->log().Warning("The game ended before the screenshot frame");
        return false;
    }

    const float realDt = static_cast<float>(static_cast<double>(frameStart - lastCounter_) / freq);
    lastCounter_ = frameStart;
    // With the default limit of 0.1, a stall of 2.5 seconds advances the game by 0.1 seconds.
    const float dt = std::clamp(realDt, 0.0F, options_.maxFrameDelta);
    if (options_.fixedFrameDelta)
        engine_->Step();
    else
        engine_->Step(dt);
    stepSeconds_ += static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
    ++frames_;

    const bool last = options_.frames > 0 && frames_ >= options_.frames;
    if (last && !options_.screenshotPath.empty()) shotFailed_ = !SaveShot(options_.screenshotPath);
    if (!pendingShot_.empty()) {
        SaveShot(pendingShot_);
        pendingShot_.clear();
    }
    if (engine_->input().GetKeyDown(options_.screenshotKey)) SaveShot(NextShotPath());
    window_->frames().Present();
    // A quit asked for during the step still gets its frame presented before the loop ends.
    if (last || engine_->quitRequested()) return false;

    // Without vsync, or with nothing flipped to wait on, sleep out the rest of the frame instead of spinning.
    if ((!window_->backend().vsync() || window_->frames().heldBack()) && options_.targetFps > 0) {
        const double period = 1.0 / options_.targetFps;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
        // The cast drops the fraction: at 60 fps with 5 ms spent, 11.67 ms remain and the sleep is
        // 11 ms.
        if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
    }
    return true;
}

bool SdlApp::SaveShot(const std::string& path) {
    Image shot;
    if (!window_->frames().ReadPixels(shot)) return false;
    return PngWriter::Write(shot, path);
}

std::string SdlApp::NextShotPath() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path folder = options_.screenshotFolder.empty() ? "." : options_.screenshotFolder;
    std::filesystem::path path = folder / (std::string("bobblimo-") + stamp + ".png");
    // Shots within one second share a stamp, so the second gets "-2" and the third "-3" instead of
    // overwriting the first.
    for (int i = 2; std::filesystem::exists(path); ++i)
        path = folder / (std::string("bobblimo-") + stamp + "-" + std::to_string(i) + ".png");
    return path.string();
}

}  // namespace engine
