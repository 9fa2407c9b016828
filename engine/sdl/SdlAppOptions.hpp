// How the window loop runs: frame limit, screenshot of a given frame, frame pacing.
#pragma once

#include <string>

#include "engine/input/Key.hpp"

namespace engine {

struct SdlAppOptions {
    /// Stop after this many frames (0: run until the window closes or the game quits).
    int frames = 0;
    /// Write a PNG of the last frame (frame `frames`, or the one before the quit) to this path.
    std::string screenshotPath;
    /// Step with the engine's fixed frame delta instead of real time: repeatable runs for tests.
    bool fixedFrameDelta = false;
    /// A frame's real delta is clamped to this, so a stall does not jump the game ahead.
    float maxFrameDelta = 0.1F;
    /// Frames are paced to this rate when the display gives no vsync.
    int targetFps = 60;
    /// Pressing this key saves a screenshot into `screenshotFolder`.
    Key screenshotKey = Key::F12;
    std::string screenshotFolder = ".";
};

}  // namespace engine
