// A backend without a window: records every draw call and can paint the frame into memory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine {

/// For tests and headless screenshots. calls() holds the draws of the frame being drawn, or of
/// the last one once it has ended. With `rasterize` the frame is also painted into pixels()
/// (text is recorded but not painted).
class OffscreenBackend final : public RenderBackend {
public:
    struct Call {
        enum class Kind { Image, Rect, Text };
        Kind kind = Kind::Image;
        std::string sprite;  // Image: the picture's name
        std::string text;    // Text
        Vec2 center;
        Vec2 size;
        float rotation = 0.0F;
        Color color = Color::White();  // tint, fill or text colour
        Rect uv;
        bool flipX = false;
        bool flipY = false;
    };

    explicit OffscreenBackend(Vec2 size = {540, 960}, bool rasterize = false);

    void SetSize(Vec2 size);
    [[nodiscard]] Vec2 outputSize() const override { return size_; }

    void BeginFrame(Color clear) override;
    void DrawImage(const ImageDraw& draw) override;
    void DrawRect(const RectDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    /// Half the font size per character wide, the font size per line high: stable for tests.
    [[nodiscard]] Vec2 MeasureText(std::string_view text, float fontSize, bool bold) override;
    void SetClip(std::optional<Rect> clip) override;
    void EndFrame() override;
    void Present() override { ++framesPresented_; }
    bool ReadPixels(Image& out) override;

    [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }
    /// The sprite names of this frame's image draws, in drawing order.
    [[nodiscard]] std::vector<std::string> drawnSprites() const;
    [[nodiscard]] Color clearColor() const { return clear_; }
    [[nodiscard]] int framesBegun() const { return framesBegun_; }
    [[nodiscard]] int framesEnded() const { return framesEnded_; }
    [[nodiscard]] int framesPresented() const { return framesPresented_; }
    [[nodiscard]] const Image& pixels() const { return pixels_; }

private:
    Vec2 size_;
    bool rasterize_;
    bool inFrame_ = false;
    Color clear_ = Color::Black();
    std::optional<Rect> clip_;
    std::vector<Call> calls_;
    Image pixels_;
    int framesBegun_ = 0;
    int framesEnded_ = 0;
    int framesPresented_ = 0;
};

}  // namespace engine
