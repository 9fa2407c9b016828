/*
 * Measures a text through the font service and hands the backend a draw record whose box and font
 * size are already in screen pixels.
 */
#include "engine/ui/Text.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/ui/FontService.hpp"

namespace engine {

Vec2 Text::preferredSize() const { return engine().Service<FontService>().Measure(text, fontSize, bold); }

TextDraw Text::MakeDraw(const UIDrawContext& context) const {
    TextDraw d;
    d.text = text;
    d.box = context.screenRect();
    // A scaled text grows with its vertical scale (buttons pressing, popups growing).
    d.fontSize = fontSize * context.canvasScale * std::abs(context.frame.scale.y);
    d.color = drawColor();
    d.alignX = alignX;
    d.alignY = alignY;
    d.bold = bold;
    d.wrap = wrap;
    return d;
}

void Text::Draw(const UIDrawContext& context) const {
    // Either alpha at zero makes the product zero, so a label hidden by its colour or its state
    // tint skips the backend call.
    if (text.empty() || color.a * stateTint.a <= 0.0F || fontSize <= 0.0F) return;
    context.backend.DrawText(MakeDraw(context));
}

}  // namespace engine
