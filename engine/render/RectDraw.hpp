// One filled rectangle to draw, in screen pixels (origin lower-left), turned about its centre.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

struct RectDraw {
    Vec2 center;
    Vec2 size;
    float rotation = 0.0F;
    Color color = Color::White();
};

}  // namespace engine
