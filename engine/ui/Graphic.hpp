// Base of the visible interface elements (images, texts): colour, pointer catching and drawing.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/UIDrawContext.hpp"
#include "engine/ui/UIFrame.hpp"

namespace engine {

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    /// Whether the pointer stops at this element (buttons and the over-interface test use it).
    bool raycastTarget = true;
    /// Multiplies `color` when drawn; buttons set it for pressed and disabled looks.
    Color stateTint = Color::White();

    /// `color` × `stateTint`.
    [[nodiscard]] Color drawColor() const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
    }
    /// True if the canvas point lies inside the element's rectangle on the canvas.
    [[nodiscard]] virtual bool HitTest(const UIFrame& frame, Vec2 canvasPoint) const {
        return frame.canvasRect().Contains(canvasPoint);
    }
    virtual void Draw(const UIDrawContext& context) const = 0;
};

}  // namespace engine
