#include "engine/render/ImageRasterizer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.hpp"

namespace engine {

void ImageRasterizer::Clear(Color color) { target_->Fill(Rgba8::From(color)); }

void ImageRasterizer::Blend(int x, int row, float r, float g, float b, float a) {
    if (a <= 0.0F) return;
    auto& px = target_->pixels();
    const std::size_t i =
        (static_cast<std::size_t>(row) * static_cast<std::size_t>(target_->width()) + static_cast<std::size_t>(x)) * 4U;
    const float inv = 1.0F - a;
    const auto mix = [&](std::size_t k, float src) {
        const float dst = static_cast<float>(px[i + k]) / 255.0F;
        px[i + k] = static_cast<std::uint8_t>(std::lround(math::Clamp01(src * a + dst * inv) * 255.0F));
    };
    mix(0, r);
    mix(1, g);
    mix(2, b);
    const float dstA = static_cast<float>(px[i + 3]) / 255.0F;
    px[i + 3] = static_cast<std::uint8_t>(std::lround(math::Clamp01(a + dstA * inv) * 255.0F));
}

template <class Shade>
void ImageRasterizer::Fill(Vec2 center, Vec2 size, float rotation, Shade&& shade) {
    if (!(size.x > 0.0F) || !(size.y > 0.0F)) return;
    const int w = target_->width();
    const int h = target_->height();
    const float rad = rotation * math::kDegToRad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const float ex = (std::abs(c) * size.x + std::abs(s) * size.y) * 0.5F;
    const float ey = (std::abs(s) * size.x + std::abs(c) * size.y) * 0.5F;
    Rect area = Rect::FromCenter(center, {ex * 2.0F, ey * 2.0F}).Intersection({0, 0, static_cast<float>(w), static_cast<float>(h)});
    if (clip_) area = area.Intersection(*clip_);
    if (area.empty()) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    const int x1 = std::min(w, static_cast<int>(std::ceil(area.xMax())));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    const int y1 = std::min(h, static_cast<int>(std::ceil(area.yMax())));
    for (int sy = y0; sy < y1; ++sy) {
        const float py = static_cast<float>(sy) + 0.5F - center.y;
        for (int sx = x0; sx < x1; ++sx) {
            const float px = static_cast<float>(sx) + 0.5F - center.x;
            // Into the quad's own frame: turn back by the rotation.
            const float lx = px * c + py * s;
            const float ly = -px * s + py * c;
            const float u = lx / size.x + 0.5F;
            const float v = ly / size.y + 0.5F;
            if (u < 0.0F || u >= 1.0F || v < 0.0F || v >= 1.0F) continue;
            shade(sx, h - 1 - sy, u, v);
        }
    }
}

void ImageRasterizer::Draw(const ImageDraw& draw) {
    if (draw.sprite == nullptr || draw.sprite->image.empty()) return;
    const Image& src = draw.sprite->image;
    const float sw = static_cast<float>(src.width());
    const float sh = static_cast<float>(src.height());
    const Color tint = draw.tint;
    Fill(draw.center, draw.size, draw.rotation, [&](int x, int row, float u, float v) {
        if (draw.flipX) u = 1.0F - u;
        if (draw.flipY) v = 1.0F - v;
        const float su = draw.uv.x + u * draw.uv.width;
        const float sv = draw.uv.y + v * draw.uv.height;
        const int tx = std::clamp(static_cast<int>(su * sw), 0, src.width() - 1);
        const int ty = std::clamp(static_cast<int>((1.0F - sv) * sh), 0, src.height() - 1);
        const Rgba8 t = src.At(tx, ty);
        Blend(x, row, static_cast<float>(t.r) / 255.0F * tint.r, static_cast<float>(t.g) / 255.0F * tint.g,
              static_cast<float>(t.b) / 255.0F * tint.b, static_cast<float>(t.a) / 255.0F * tint.a);
    });
}

void ImageRasterizer::Draw(const RectDraw& draw) {
    const Color col = draw.color;
    Fill(draw.center, draw.size, draw.rotation,
         [&](int x, int row, float /*u*/, float /*v*/) { Blend(x, row, col.r, col.g, col.b, col.a); });
}

}  // namespace engine
