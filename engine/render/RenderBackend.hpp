// What draws a frame: a window renderer or an off-screen recorder. Everything is in screen pixels.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/ImageDraw.hpp"
#include "engine/render/Rect.hpp"
#include "engine/render/RectDraw.hpp"
#include "engine/render/TextDraw.hpp"

namespace engine {

/// Screen space: pixels of the game area, origin at its lower-left corner, y up, rotations in
/// degrees counter-clockwise. A frame is BeginFrame, any draws (later ones cover earlier ones),
/// EndFrame; ReadPixels may then copy it; Present shows it.
class RenderBackend {
public:
    RenderBackend() = default;
    virtual ~RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    /// Size of the game area in pixels.
    [[nodiscard]] virtual Vec2 outputSize() const = 0;

    /// Starts a frame cleared to `clear`; also clears any clip rectangle.
    virtual void BeginFrame(Color clear) = 0;
    /// Draws a picture; a draw without a sprite is ignored.
    virtual void DrawImage(const ImageDraw& draw) = 0;
    virtual void DrawRect(const RectDraw& draw) = 0;
    virtual void DrawText(const TextDraw& draw) = 0;
    /// Width and height in pixels that DrawText would give `text` on one line per '\n'.
    [[nodiscard]] virtual Vec2 MeasureText(std::string_view text, float fontSize, bool bold) = 0;
    /// Later draws only touch pixels inside `clip` (screen pixels); nullopt draws everywhere.
    virtual void SetClip(std::optional<Rect> clip) = 0;
    virtual void EndFrame() = 0;
    /// Shows the finished frame (a window flips; off-screen this does nothing but count).
    virtual void Present() = 0;
    /// Copies the frame drawn last (call after EndFrame, before Present). False if it cannot.
    virtual bool ReadPixels(Image& out) = 0;
};

}  // namespace engine
