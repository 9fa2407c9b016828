// Where one interface element lies: its layout rectangle and the mapping of its content to canvas units.
#pragma once

#include <algorithm>

#include "engine/core/Math.hpp"
#include "engine/render/Rect.hpp"

namespace engine {

/// `rect` is the element's layout rectangle in its parent's content space; its children are laid
/// out inside those same numbers. `offset` and `scale` take a point of the element's content space
/// (which is the parent's, scaled about the element's pivot) to canvas units (reference pixels,
/// origin lower-left, y up).
struct UIFrame {
    Rect rect;
    Vec2 offset{0.0F, 0.0F};
    Vec2 scale{1.0F, 1.0F};

    [[nodiscard]] Vec2 ToCanvas(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    [[nodiscard]] Vec2 FromCanvas(Vec2 p) const {
        return {scale.x != 0.0F ? (p.x - offset.x) / scale.x : 0.0F,
                scale.y != 0.0F ? (p.y - offset.y) / scale.y : 0.0F};
    }
    /// The element's rectangle on the canvas, scales included.
    [[nodiscard]] Rect canvasRect() const {
        const Vec2 a = ToCanvas(rect.min());
        const Vec2 b = ToCanvas(rect.max());
        return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
    }
};

}  // namespace engine
