// One piece of text to draw inside a box on screen, with its size, colour and alignment.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Rect.hpp"

namespace engine {

enum class TextAlignX : std::uint8_t { Left, Center, Right };
enum class TextAlignY : std::uint8_t { Top, Middle, Bottom };

/// `box` is in screen pixels (origin lower-left). Lines break at '\n', and at spaces when `wrap`
/// is set and a line would be wider than the box. Text may spill out of the box; it is not clipped.
struct TextDraw {
    std::string text;  // UTF-8
    Rect box;
    float fontSize = 24.0F;  // the font's size in pixels (a line is a little taller)
    Color color = Color::White();
    TextAlignX alignX = TextAlignX::Center;
    TextAlignY alignY = TextAlignY::Middle;
    bool bold = false;
    bool wrap = false;
};

}  // namespace engine
