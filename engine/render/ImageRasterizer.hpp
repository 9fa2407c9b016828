// Paints turned, tinted quads into an Image in software, for off-screen frames and screenshots.
#pragma once

#include <optional>

#include "engine/render/Image.hpp"
#include "engine/render/ImageDraw.hpp"
#include "engine/render/Rect.hpp"
#include "engine/render/RectDraw.hpp"

namespace engine {

/// Takes screen coordinates (origin lower-left, y up) and maps them onto the image's rows (row 0
/// at the top). Sampling is nearest-pixel; blending is ordinary "over" with straight alpha.
class ImageRasterizer {
public:
    explicit ImageRasterizer(Image& target) : target_(&target) {}

    void Clear(Color color);
    void SetClip(std::optional<Rect> clip) { clip_ = clip; }
    void Draw(const ImageDraw& draw);
    void Draw(const RectDraw& draw);

    /// The picture of `draw` as it lands on screen: scaled to its size, turned, flipped, cut to
    /// its uv rectangle and tinted, filtered (bilinear, several samples per pixel when shrinking
    /// or turning), straight alpha. `placed` receives where the result goes, in screen pixels
    /// (origin lower-left, whole pixels). Lets a slow backend blit a prepared picture 1:1.
    [[nodiscard]] static Image Bake(const ImageDraw& draw, Rect& placed);

private:
    template <class Shade>
    void Fill(Vec2 center, Vec2 size, float rotation, Shade&& shade);
    void Blend(int x, int row, float r, float g, float b, float a);

    Image* target_;
    std::optional<Rect> clip_;
};

}  // namespace engine
