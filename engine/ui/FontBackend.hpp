// Measures (and, in a window, draws) text for the interface: SDL2_ttf in the game, a stub in headless runs.
#pragma once

#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {

class FontBackend {
public:
    FontBackend() = default;
    virtual ~FontBackend() = default;
    FontBackend(const FontBackend&) = delete;
    FontBackend& operator=(const FontBackend&) = delete;

    /// Width and height in pixels of `text` at `fontSize` pixels per line, one line per '\n'.
    [[nodiscard]] virtual Vec2 Measure(std::string_view text, float fontSize, bool bold) = 0;
};

}  // namespace engine
