// How the game window opens: title, size, letterbox aspect, fullscreen, vsync, renderer choice.
#pragma once

#include <string>

namespace engine {

struct SdlWindowConfig {
    std::string title = "Bobblimo";
    /// Window size in points (the drawable may have more pixels on a high-density display).
    int width = 540;
    int height = 960;
    /// Width ÷ height of the game area; the rest of the window is black bars. 0 fills the window.
    float referenceAspect = 9.0F / 16.0F;
    /// When above 0: a window between this aspect and `referenceAspect` (a phone held upright) is
    /// filled without bars; only taller ones get bars above and below.
    float tallestAspect = 0.0F;
    bool fullscreen = false;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    /// Skip the accelerated renderer (also chosen by SDL_RENDER_DRIVER=software).
    bool softwareRenderer = false;
};

}  // namespace engine
