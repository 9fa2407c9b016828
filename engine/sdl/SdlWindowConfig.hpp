// How the game window opens: title, size, letterbox aspect, fullscreen, vsync, renderer choice.
#pragma once

#include <algorithm>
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
    /// The aspect of the game area in a window of `windowWidth` × `windowHeight` points.
    [[nodiscard]] float AspectFor(float windowWidth, float windowHeight) const {
        if (tallestAspect <= 0.0F || windowHeight <= 0.0F || windowWidth <= 0.0F) return referenceAspect;
        const float window = windowWidth / windowHeight;
        return window < referenceAspect ? std::max(window, tallestAspect) : referenceAspect;
    }
    /// Skip the accelerated renderer (also chosen by SDL_RENDER_DRIVER=software).
    bool softwareRenderer = false;
};

}  // namespace engine
