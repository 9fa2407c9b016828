/*
 * Records the draws of a frame as Call entries and, when rasterizing, also paints images and
 * rectangles into an in-memory picture through a short-lived ImageRasterizer. BeginFrame resets
 * the list, the clip and the picture, and the list stays readable after EndFrame until the next
 * BeginFrame. The clip affects painting alone: a draw that lies outside it is still recorded in
 * full.
 */
#include "engine/render/OffscreenBackend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/ImageRasterizer.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

namespace {
// Rounds to the nearest whole pixel and turns negative sizes into 0: 539.6 gives 540, -3 gives 0.
int PixelCount(float v) { return std::max(0, static_cast<int>(std::lround(v))); }
}  // namespace

OffscreenBackend::OffscreenBackend(Vec2 size, bool rasterize) : size_(size), rasterize_(rasterize) {
    if (rasterize_) pixels_ = Image(PixelCount(size.x), PixelCount(size.y));
}

void OffscreenBackend::SetSize(Vec2 size) {
    size_ = size;
    // The new Image replaces the old one, so anything painted so far is dropped, while the
    // recorded calls stay.
    if (rasterize_) pixels_ = Image(PixelCount(size.x), PixelCount(size.y));
}

void OffscreenBackend::BeginFrame(Color clear) {
    ++framesBegun_;
    inFrame_ = true;
    clear_ = clear;
    clip_.reset();
    calls_.clear();
    if (rasterize_) ImageRasterizer(pixels_).Clear(clear);
}

void OffscreenBackend::DrawImage(const ImageDraw& draw) {
    // Leaves before the name is read below, so such a draw is not recorded either.
    if (draw.sprite == nullptr) return;
    Call c;
    c.kind = Call::Kind::Image;
    c.sprite = draw.sprite->name;
    c.center = draw.center;
    c.size = draw.size;
    c.rotation = draw.rotation;
    c.color = draw.tint;
    c.uv = draw.uv;
    c.flipX = draw.flipX;
    c.flipY = draw.flipY;
    calls_.push_back(std::move(c));
    if (rasterize_) {
        ImageRasterizer r(pixels_);
        // A fresh rasterizer has no clip of its own, so the current one is handed over for each
        // draw.
        r.SetClip(clip_);
        r.Draw(draw);
    }
}

void OffscreenBackend::DrawRect(const RectDraw& draw) {
    Call c;
    c.kind = Call::Kind::Rect;
    c.center = draw.center;
    c.size = draw.size;
    c.rotation = draw.rotation;
    c.color = draw.color;
    calls_.push_back(std::move(c));
    if (rasterize_) {
        ImageRasterizer r(pixels_);
        r.SetClip(clip_);
        r.Draw(draw);
    }
}

void OffscreenBackend::DrawText(const TextDraw& draw) {
    Call c;
    c.kind = Call::Kind::Text;
    c.text = draw.text;
    c.center = draw.box.center();
    c.size = draw.box.size();
    c.color = draw.color;
    calls_.push_back(std::move(c));
}

Vec2 OffscreenBackend::MeasureText(std::string_view text, float fontSize, bool /*bold*/) {
    std::size_t longest = 0;
    std::size_t current = 0;
    // Empty text measures 0 by 0. "ab\nc" at font size 20 has two lines, the longest of 2
    // characters, which gives 20 by 40.
    int lines = text.empty() ? 0 : 1;
    for (const char ch : text) {
        if (ch == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // Count code points, not bytes: skip UTF-8 continuation bytes.
        if ((static_cast<unsigned char>(ch) & 0xC0U) != 0x80U) ++current;
        longest = std::max(longest, current);
    }
    return {static_cast<float>(longest) * fontSize * 0.5F, static_cast<float>(lines) * fontSize};
}

void OffscreenBackend::SetClip(std::optional<Rect> clip) { clip_ = clip; }

void OffscreenBackend::EndFrame() {
    // Counts a frame only if one is open, so a repeated EndFrame changes nothing.
    if (inFrame_) ++framesEnded_;
    inFrame_ = false;
}

bool OffscreenBackend::ReadPixels(Image& out) {
    if (!rasterize_) {
        // The caller still gets a picture of the right size, filled with the clear colour; false
        // says it is not the drawn frame.
        out = Image(PixelCount(size_.x), PixelCount(size_.y), Rgba8::From(clear_));
        return false;
    }
    out = pixels_;
    return true;
}

std::vector<std::string> OffscreenBackend::drawnSprites() const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.kind == Call::Kind::Image) out.push_back(c.sprite);
    return out;
}

}  // namespace engine
