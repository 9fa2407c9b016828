// The windowed game loop: events, one engine frame with the real time passed, present, pace.
#pragma once

#include <cstdint>
#include <string>

#include "engine/sdl/SdlAppOptions.hpp"

namespace engine {

class Engine;
class SdlWindow;

/// One frame: poll the window's events; Step the engine with the real time since the last frame
/// (clamped); write a requested screenshot; present; wait out the rest of the frame when there
/// is no vsync. The simulation never waits for anything but this loop.
class SdlApp {
public:
    SdlApp(Engine& engine, SdlWindow& window, SdlAppOptions options = {});

    /// Runs until the window closes, the game quits or the frame limit is reached. Returns 0,
    /// or 1 when the window is not usable or the requested screenshot could not be written.
    int Run();
    /// One frame; false when the loop should stop.
    bool RunFrame();
    /// Saves a PNG of the next drawn frame to `path`.
    void RequestScreenshot(std::string path) { pendingShot_ = std::move(path); }
    [[nodiscard]] int frameCount() const { return frames_; }
    /// Mean milliseconds spent in Step (simulation and drawing) per frame so far.
    [[nodiscard]] double meanStepMs() const { return frames_ > 0 ? stepSeconds_ * 1000.0 / frames_ : 0.0; }

private:
    bool SaveShot(const std::string& path);
    std::string NextShotPath() const;

    Engine* engine_;
    SdlWindow* window_;
    SdlAppOptions options_;
    std::uint64_t lastCounter_ = 0;
    std::string pendingShot_;
    int frames_ = 0;
    double stepSeconds_ = 0.0;
    bool shotFailed_ = false;
};

}  // namespace engine
