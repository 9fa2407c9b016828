// An interface text: a string drawn inside its rectangle with a size, colour and alignment.
#pragma once

#include <string>

#include "engine/render/TextDraw.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

/// `fontSize` is in canvas units (reference pixels) per line. Texts do not catch the pointer
/// unless `raycastTarget` is set, so labels never block what lies under them.
class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string value) : Text() { text = std::move(value); }

    std::string text;
    float fontSize = 40.0F;
    TextAlignX alignX = TextAlignX::Center;
    TextAlignY alignY = TextAlignY::Middle;
    bool bold = false;
    /// Breaks lines at spaces to fit the width.
    bool wrap = false;

    /// Size of the text on one line per '\n', in canvas units, from the engine's font backend.
    [[nodiscard]] Vec2 preferredSize() const;
    /// What the canvas sends to the backend for this text within `context`.
    [[nodiscard]] TextDraw MakeDraw(const UIDrawContext& context) const;
    void Draw(const UIDrawContext& context) const override;
};

}  // namespace engine
