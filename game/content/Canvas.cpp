/*
 * Turns simple shapes into a bounding box and a distance function and hands them to FillSolid,
 * which blends them into one shared float buffer. Glow goes through Paint instead, and
 * VerticalGradient blends row by row. Each box is padded for line width and soft edge, since
 * pixels outside it are not drawn. Drawing comes first and ToImage last, as it copies the buffer
 * in its current state.
 */
#include "game/content/Canvas.hpp"

#include <cstdint>

#include "game/content/ColorOps.hpp"
#include "game/content/Sdf.hpp"

namespace bobblimo {

using engine::Color;
using engine::Vec2;

// Sizes below 1 become 1, so the buffer is never empty. pixels_ is sized from width_ and height_,
// which must therefore stay declared before it. Zeros mean fully transparent.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0.0F) {}

void Canvas::FillCircle(Vec2 centre, float radius, Color c, float soft) {
    const float pad = radius + soft + 1.0F;
    FillSolid({centre.x - pad, centre.y - pad, centre.x + pad, centre.y + pad},
              [=](Vec2 p) { return sdf::Circle(p, centre, radius); }, c, soft);
}

// The absolute distance to the circle makes a ring centred on its edge: radius 10 and width 4
// cover 8 to 12.
void Canvas::StrokeCircle(Vec2 centre, float radius, float width, Color c) {
    const float pad = radius + width + 2.0F;
    FillSolid({centre.x - pad, centre.y - pad, centre.x + pad, centre.y + pad},
              [=](Vec2 p) { return std::abs(sdf::Circle(p, centre, radius)) - width * 0.5F; }, c);
}

void Canvas::FillRoundRect(Vec2 min, Vec2 max, float radius, Color c, float soft) {
    const Vec2 centre = (min + max) * 0.5F;
    const Vec2 half = (max - min) * 0.5F;
    const float pad = soft + 1.0F;
    FillSolid({min.x - pad, min.y - pad, max.x + pad, max.y + pad},
              [=](Vec2 p) { return sdf::RoundBox(p, centre, half, radius); }, c, soft);
}

void Canvas::StrokeLine(Vec2 a, Vec2 b, float width, Color c) {
    const float pad = width + 2.0F;
    FillSolid({std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad, std::max(a.x, b.x) + pad, std::max(a.y, b.y) + pad},
              [=](Vec2 p) { return sdf::Segment(p, a, b) - width * 0.5F; }, c);
}

void Canvas::StrokePath(const std::vector<Vec2>& points, float width, Color c) {
    // A single point has no segment, and the box below needs a first point.
    if (points.size() < 2) return;
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec2& q : points) {
        box = {std::min(box.x0, q.x), std::min(box.y0, q.y), std::max(box.x1, q.x), std::max(box.y1, q.y)};
    }
    const float pad = width + 2.0F;
    box = {box.x0 - pad, box.y0 - pad, box.x1 + pad, box.y1 + pad};
    // One pass over the union, so overlapping joints do not darken.
    FillSolid(box,
              [&](Vec2 p) {
                  float d = 1e9F;
                  for (std::size_t i = 1; i < points.size(); ++i) d = std::min(d, sdf::Segment(p, points[i - 1], points[i]));
                  return d - width * 0.5F;
              },
              c);
}

void Canvas::FillPolygon(const std::vector<Vec2>& points, Color c, float soft) {
    if (points.size() < 3) return;
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec2& q : points) {
        box = {std::min(box.x0, q.x), std::min(box.y0, q.y), std::max(box.x1, q.x), std::max(box.y1, q.y)};
    }
    const float pad = soft + 1.0F;
    box = {box.x0 - pad, box.y0 - pad, box.x1 + pad, box.y1 + pad};
    FillSolid(box, [&](Vec2 p) { return sdf::Polygon(p, points); }, c, soft);
}

void Canvas::Glow(Vec2 centre, float radius, Color c) {
    if (radius <= 0.0F) return;
    Paint({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}, [=](Vec2 p) {
        // Falls from 1 at the centre to 0 at the radius. Squared, it leaves a quarter of the alpha
        // half way out.
        const float t = std::max(0.0F, 1.0F - Vec2::Distance(p, centre) / radius);
        return color::WithAlpha(c, c.a * t * t);
    });
}

void Canvas::VerticalGradient(const std::vector<Color>& stops) {
    if (stops.empty()) return;
    for (int y = 0; y < height_; ++y) {
        // Samples row centres: a height of 4 gives 0.125, 0.375, 0.625 and 0.875.
        const float t = (static_cast<float>(y) + 0.5F) / static_cast<float>(height_);
        const Color c = color::Ramp(stops, t);
        for (int x = 0; x < width_; ++x) Blend(x, y, c, 1.0F);
    }
}

void Canvas::Fade(float opacity) {
    const float k = std::clamp(opacity, 0.0F, 1.0F);
    // Scaling all four channels alike keeps the colour premultiplied.
    for (float& v : pixels_) v *= k;
}

engine::Image Canvas::ToImage() const {
    std::vector<std::uint8_t> bytes(pixels_.size());
    auto byte = [](float v) {
        // Adding 0.5 rounds to nearest, as the cast truncates: 0.5 becomes 127.5, then 128.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0F, 1.0F) * 255.0F + 0.5F);
    };
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const float a = pixels_[i + 3];
        // Undoes the premultiplication: a stored 0.25 at alpha 0.5 gives 0.5 again. Near-zero
        // alpha yields black instead of a division by zero.
        const float inv = a > 1e-6F ? 1.0F / a : 0.0F;
        bytes[i] = byte(pixels_[i] * inv);
        bytes[i + 1] = byte(pixels_[i + 1] * inv);
        bytes[i + 2] = byte(pixels_[i + 2] * inv);
        bytes[i + 3] = byte(a);
    }
    engine::Image image;
    image.Assign(width_, height_, std::move(bytes));
    return image;
}

}  // namespace bobblimo
