// A float RGBA drawing surface for making pictures in code: anti-aliased shapes, gradients and glows.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"

namespace bobblimo {

/// Coordinates are pixels with (0, 0) at the top-left corner and y pointing down; pixel (x, y)
/// is sampled at its centre (x + 0.5, y + 0.5). Colours go in straight, are kept premultiplied.
class Canvas {
public:
    struct Box {
        float x0;
        float y0;
        float x1;
        float y1;
    };

    Canvas(int width, int height);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] Box whole() const { return {0.0F, 0.0F, static_cast<float>(width_), static_cast<float>(height_)}; }

    /// Source-over blend of `c` at a pixel, its alpha scaled by `coverage`.
    void Blend(int x, int y, engine::Color c, float coverage) {
        const float a = c.a * coverage;
        if (a <= 0.0F || x < 0 || y < 0 || x >= width_ || y >= height_) return;
        float* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
        const float k = 1.0F - a;
        p[0] = c.r * a + p[0] * k;
        p[1] = c.g * a + p[1] * k;
        p[2] = c.b * a + p[2] * k;
        p[3] = a + p[3] * k;
    }

    /// Calls `colorAt(p)` for every pixel centre p in `box` and blends what it returns.
    template <class ColorAt>
    void Paint(Box box, ColorAt colorAt) {
        const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)));
        const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(box.x1)));
        const int y1 = std::min(height_, static_cast<int>(std::ceil(box.y1)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const engine::Vec2 p{static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F};
                Blend(x, y, colorAt(p), 1.0F);
            }
        }
    }

    /// Fills the shape whose signed distance (pixels, negative inside) is `dist(p)`, coloured by
    /// `shade(p)`; the edge is smoothed over `soft` pixels.
    template <class Dist, class Shade>
    void Fill(Box box, Dist dist, Shade shade, float soft = 1.0F) {
        const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)));
        const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(box.x1)));
        const int y1 = std::min(height_, static_cast<int>(std::ceil(box.y1)));
        const float inv = 1.0F / std::max(soft, 1e-3F);
        // Tiles whose centre is far outside are skipped. The margin allows distances that grow up
        // to twice as fast as the true one (the sine bands and hills are such estimates).
        constexpr int kTile = 8;
        const float skip = 2.0F * 0.7072F * static_cast<float>(kTile) + 0.5F * soft;
        for (int ty = y0; ty < y1; ty += kTile) {
            for (int tx = x0; tx < x1; tx += kTile) {
                const int ex = std::min(tx + kTile, x1);
                const int ey = std::min(ty + kTile, y1);
                const engine::Vec2 mid{static_cast<float>(tx + ex) * 0.5F, static_cast<float>(ty + ey) * 0.5F};
                if (dist(mid) > skip) continue;
                for (int y = ty; y < ey; ++y) {
                    for (int x = tx; x < ex; ++x) {
                        const engine::Vec2 p{static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F};
                        const float cover = std::clamp(0.5F - dist(p) * inv, 0.0F, 1.0F);
                        if (cover > 0.0F) Blend(x, y, shade(p), cover);
                    }
                }
            }
        }
    }

    /// A shape in one colour.
    template <class Dist>
    void FillSolid(Box box, Dist dist, engine::Color c, float soft = 1.0F) {
        Fill(box, dist, [c](engine::Vec2) { return c; }, soft);
    }

    void FillCircle(engine::Vec2 centre, float radius, engine::Color c, float soft = 1.0F);
    void StrokeCircle(engine::Vec2 centre, float radius, float width, engine::Color c);
    void FillRoundRect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Color c, float soft = 1.0F);
    /// A line with round caps, `width` pixels thick.
    void StrokeLine(engine::Vec2 a, engine::Vec2 b, float width, engine::Color c);
    /// Consecutive segments through `points`.
    void StrokePath(const std::vector<engine::Vec2>& points, float width, engine::Color c);
    void FillPolygon(const std::vector<engine::Vec2>& points, engine::Color c, float soft = 1.0F);
    /// A soft disc fading from `c` at the centre to nothing at `radius` (quadratic falloff).
    void Glow(engine::Vec2 centre, float radius, engine::Color c);
    /// Top-to-bottom gradient over the whole canvas through evenly spaced `stops`.
    void VerticalGradient(const std::vector<engine::Color>& stops);
    /// Scales every pixel's alpha (premultiplied colour with it).
    void Fade(float opacity);

    /// The picture in straight 8-bit RGBA.
    [[nodiscard]] engine::Image ToImage() const;

private:
    int width_;
    int height_;
    std::vector<float> pixels_;
};

}  // namespace bobblimo
