// One picture to draw: where on screen, how big, turned how far, tinted how.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Rect.hpp"

namespace engine {

struct Sprite;

/// Screen coordinates are pixels of the game area with the origin at its lower-left corner and y
/// pointing up (the same space as Input and Camera). The quad is centred on `center`, `size`
/// pixels wide and high before it is turned `rotation` degrees counter-clockwise about its centre.
struct ImageDraw {
    const Sprite* sprite = nullptr;  // borrowed for the call only
    Vec2 center;
    Vec2 size;
    float rotation = 0.0F;
    Color tint = Color::White();
    /// The part of the picture to show, as fractions of it from its lower-left corner.
    Rect uv{0.0F, 0.0F, 1.0F, 1.0F};
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
