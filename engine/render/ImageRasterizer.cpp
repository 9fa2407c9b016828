/*
 * Draws turned quads, plain or from a sprite, into the target picture on the CPU. Both Draw
 * methods hand a shading function to Fill, which finds the covered pixels and calls it for each,
 * and that function ends in Blend. Bake goes its own way and renders one sprite, with several
 * samples a pixel where needed, into a new picture. Screen y points up while rows run down, so
 * both paths turn the rows over.
 */
#include "engine/render/ImageRasterizer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.hpp"

namespace engine {

void ImageRasterizer::Clear(Color color) { target_->Fill(Rgba8::From(color)); }

// Lays a straight-alpha colour over one pixel: 1.0 at alpha 0.25 over a stored 51 (0.2) gives 0.4,
// stored as 102. There is no range check here; Fill passes only pixels inside the target.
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
    // Half the size of the upright box around the turned quad: 40 by 20 turned by 90 degrees gives
    // 10 and 20.
    const float ex = (std::abs(c) * size.x + std::abs(s) * size.y) * 0.5F;
    const float ey = (std::abs(s) * size.x + std::abs(c) * size.y) * 0.5F;
    Rect area = Rect::FromCenter(center, {ex * 2.0F, ey * 2.0F})
                    .Intersection({0, 0, static_cast<float>(w), static_cast<float>(h)});
    if (clip_) area = area.Intersection(*clip_);
    if (area.empty()) return;
    // Rounded outwards, so a pixel the clip covers only in part is still drawn; the quad's own
    // edge is decided by pixel centres below.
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
            // The upper edges are left out, so where two upright quads meet at x = 3.5, pixel 3
            // goes to the right one alone and is not blended twice.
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
        // Takes the nearest source pixel. A flipped u can be exactly 1, which on a picture 16 wide
        // gives 16 and is held to 15.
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

namespace {

// Colour weighted by alpha, so clear pixels add no colour to a mix: opaque red averaged with clear
// black stays full red at half alpha instead of turning dark.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

/// Bilinear sample at continuous pixel coordinates (pixel centres at +0.5), premultiplied,
/// clamped at the picture's edges.
Premul SampleBilinear(const Image& img, float fx, float fy) {
    const int w = img.width();
    const int h = img.height();
    // Puts pixel centres on whole numbers: 2.0 becomes 1.5, halfway between pixels 1 and 2.
    fx -= 0.5F;
    fy -= 0.5F;
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const float tx = fx - x0f;
    const float ty = fy - y0f;
    const int x0 = std::clamp(static_cast<int>(x0f), 0, w - 1);
    const int y0 = std::clamp(static_cast<int>(y0f), 0, h - 1);
    // Counted from the unclamped floor: left of the first centre both columns become 0, while
    // counting from x0 would mix in column 1.
    const int x1 = std::clamp(static_cast<int>(x0f) + 1, 0, w - 1);
    const int y1 = std::clamp(static_cast<int>(y0f) + 1, 0, h - 1);
    const std::uint8_t* px = img.pixels().data();
    const auto at = [&](int x, int y, float weight, Premul& acc) {
        const std::uint8_t* p =
            px + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4U;
        const float a = static_cast<float>(p[3]) * weight;
        acc.r += static_cast<float>(p[0]) * a;
        acc.g += static_cast<float>(p[1]) * a;
        acc.b += static_cast<float>(p[2]) * a;
        acc.a += a;
    };
    Premul acc;
    at(x0, y0, (1 - tx) * (1 - ty), acc);
    at(x1, y0, tx * (1 - ty), acc);
    at(x0, y1, (1 - tx) * ty, acc);
    at(x1, y1, tx * ty, acc);
    return acc;  // colour × alpha in 0..255², alpha in 0..255
}

}  // namespace

// Renders the sprite as it would appear on screen, with placed giving the screen rectangle the
// result belongs in. placed is emptied at the start, so a refused draw leaves it empty along with
// the picture.
Image ImageRasterizer::Bake(const ImageDraw& draw, Rect& placed) {
    placed = {};
    if (draw.sprite == nullptr || draw.sprite->image.empty() || !(draw.size.x > 0.0F) || !(draw.size.y > 0.0F))
        return {};
    const Image& src = draw.sprite->image;
    const float sw = static_cast<float>(src.width());
    const float sh = static_cast<float>(src.height());
    const float rad = draw.rotation * math::kDegToRad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const float ex = (std::abs(c) * draw.size.x + std::abs(s) * draw.size.y) * 0.5F;
    const float ey = (std::abs(s) * draw.size.x + std::abs(c) * draw.size.y) * 0.5F;
    // Snaps the box to whole screen pixels: one from 6.3 to 14.3 starts at 6 and is 9 wide. The
    // fraction lives on in the sample positions, so the sprite does not shift.
    const float left = std::floor(draw.center.x - ex);
    const float bottom = std::floor(draw.center.y - ey);
    const int w = static_cast<int>(std::ceil(draw.center.x + ex) - left);
    const int h = static_cast<int>(std::ceil(draw.center.y + ey) - bottom);
    // Caps the result at 16 Mi pixels, or 64 MiB of bytes; the product is taken as long long
    // because two ints could overflow.
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > 16LL * 1024 * 1024) return {};
    placed = {left, bottom, static_cast<float>(w), static_cast<float>(h)};

    // Samples per pixel along each axis: enough that shrinking does not skip source pixels, and
    // two when turned, for smooth edges.
    const float srcPerDstX = draw.uv.width * sw / draw.size.x;
    const float srcPerDstY = draw.uv.height * sh / draw.size.y;
    // A source 300 pixels wide drawn 100 wide takes 3 samples. The 0.01 keeps a ratio a hair above
    // a whole number from costing one more.
    int k = static_cast<int>(std::ceil(std::max(srcPerDstX, srcPerDstY) - 0.01F));
    if (std::fmod(std::abs(draw.rotation), 90.0F) != 0.0F) k = std::max(k, 2);
    k = std::clamp(k, 1, 4);
    const float step = 1.0F / static_cast<float>(k);
    const float norm = 1.0F / static_cast<float>(k * k);
    const Color tint = draw.tint;

    Image out(w, h);
    std::uint8_t* dst = out.pixels().data();
    for (int row = 0; row < h; ++row) {
        const float sy0 =
            bottom + static_cast<float>(h - 1 - row) - draw.center.y;  // screen y of the row's bottom edge
        for (int col = 0; col < w; ++col) {
            const float sx0 = left + static_cast<float>(col) - draw.center.x;
            Premul sum;
            for (int j = 0; j < k; ++j) {
                const float py = sy0 + (static_cast<float>(j) + 0.5F) * step;
                for (int i = 0; i < k; ++i) {
                    const float pxl = sx0 + (static_cast<float>(i) + 0.5F) * step;
                    const float lx = pxl * c + py * s;
                    const float ly = -pxl * s + py * c;
                    float u = lx / draw.size.x + 0.5F;
                    float v = ly / draw.size.y + 0.5F;
                    // A missed sample adds nothing but still counts in norm, which is what fades
                    // the edge.
                    if (u < 0.0F || u > 1.0F || v < 0.0F || v > 1.0F) continue;
                    if (draw.flipX) u = 1.0F - u;
                    if (draw.flipY) v = 1.0F - v;
                    const float su = (draw.uv.x + u * draw.uv.width) * sw;
                    const float sv = (1.0F - (draw.uv.y + v * draw.uv.height)) * sh;
                    const Premul p = SampleBilinear(src, su, sv);
                    sum.r += p.r;
                    sum.g += p.g;
                    sum.b += p.b;
                    sum.a += p.a;
                }
            }
            std::uint8_t* o =
                dst +
                (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)) * 4U;
            // The picture started clear, so an uncovered pixel is left as it is, and the division
            // below never meets zero.
            if (sum.a <= 0.0F) continue;
            // Colour is divided by the summed alpha, but alpha by the number of samples: untinted,
            // two of four samples hitting an opaque red of 200 give red 200 at alpha 127.5, stored
            // as 128.
            const float inv = 1.0F / sum.a;
            o[0] = static_cast<std::uint8_t>(std::min(255.0F, std::clamp(sum.r * inv * tint.r, 0.0F, 255.0F) + 0.5F));
            o[1] = static_cast<std::uint8_t>(std::min(255.0F, std::clamp(sum.g * inv * tint.g, 0.0F, 255.0F) + 0.5F));
            o[2] = static_cast<std::uint8_t>(std::min(255.0F, std::clamp(sum.b * inv * tint.b, 0.0F, 255.0F) + 0.5F));
            o[3] = static_cast<std::uint8_t>(std::min(255.0F, std::clamp(sum.a * norm * tint.a, 0.0F, 255.0F) + 0.5F));
        }
    }
    return out;
}

}  // namespace engine
