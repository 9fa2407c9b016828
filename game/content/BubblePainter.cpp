/*
 * Builds glossy bubbles, power-up symbols, a face, stars and bursts by blending signed-distance
 * shapes onto a Canvas. The painters keep no state: each takes a centre and a radius, and offsets
 * and widths are multiples of that radius, so a picture keeps its proportions at other sizes.
 * Blending is source-over, so the order of the fills decides what lies on top. With y pointing
 * down, negative y offsets move up.
 */
#include "game/content/BubblePainter.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "game/content/ColorOps.hpp"
#include "game/content/Sdf.hpp"

namespace bobblimo::paint {

using engine::Color;
using engine::Vec2;
using color::Hex;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Bounds for a shape reaching r from c, with two spare pixels for the soft edge. Fill visits no
// pixel outside its box, so a shape that sticks out further is cut off.
Canvas::Box Around(Vec2 c, float r) { return {c.x - r - 2.0F, c.y - r - 2.0F, c.x + r + 2.0F, c.y + r + 2.0F}; }
}  // namespace

Color BubbleColor(ItemColor c) {
    switch (c) {
        case ItemColor::BLUE: return Hex(0x2D7CF6);
        case ItemColor::GREEN: return Hex(0x3DBE3A);
        case ItemColor::RED: return Hex(0xEE2F3A);
        case ItemColor::VIOLET: return Hex(0x9B45E0);
        case ItemColor::YELLOW: return Hex(0xFFD820);
        case ItemColor::ORANGE: return Hex(0xFF7A12);
        default: return Hex(0x9AA3AE);
    }
}

Color PowerupColor(Powerups p) {
    switch (p) {
        case Powerups::FIRE: return Hex(0xF0452A);
        case Powerups::GROW: return Hex(0x2FA84F);
        case Powerups::WATER: return Hex(0x1FA4E8);
        case Powerups::TRIPLE: return Hex(0xD13FC0);
        case Powerups::NONE: break;
    }
    return Hex(0x9AA3AE);
}

// Shades by distance from a light point at the upper left, where t = 0. The centre lies 0.547 r
// away, so t = 0.547 / 1.45 = 0.38, still between light and base; from t = 0.45 on the colour
// moves from base to dark. r must be above zero because it is a divisor.
void Body(Canvas& canvas, Vec2 c, float r, Color base, float opacity) {
    const Color light = color::Lighten(base, 0.55F);
    const Color dark = color::Darken(base, 0.5F);
    const Color bounce = color::Lighten(base, 0.25F);
    const Vec2 lightAt = c + Vec2{-0.35F, -0.42F} * r;
    canvas.Fill(
        Around(c, r), [=](Vec2 p) { return sdf::Circle(p, c, r); },
        [=](Vec2 p) {
            const Vec2 q = (p - c) / r;
            const float t = Vec2::Distance(p, lightAt) / (1.45F * r);
            Color col = t < 0.45F ? color::Mix(light, base, t / 0.45F) : color::Mix(base, dark, (t - 0.45F) / 0.55F);
            const float len = q.Length();
            // The dot product with the unit vector (0.6, 0.8) is 1 at the lower right edge and
            // negative on the opposite side, where max cuts it to 0, so the bounce light stays on
            // one side.
            const float rim = color::SmoothStep(0.55F, 1.0F, len) * std::max(0.0F, q.Dot(Vec2{0.6F, 0.8F}));
            col = color::Mix(col, bounce, 0.55F * rim);
            // Comes after the bounce light, so the dark rim also tones that down at the very edge.
            col = color::Mix(col, color::Darken(base, 0.62F), color::SmoothStep(0.9F, 1.0F, len) * 0.7F);
            // Replaces the alpha left by the mixes, so the alpha of base plays no part.
            col.a = opacity;
            return col;
        });
}

void Gloss(Canvas& canvas, Vec2 c, float r, float strength) {
    const Vec2 spot = c + Vec2{-0.3F, -0.45F} * r;
    const Vec2 radii{0.36F * r, 0.2F * r};
    canvas.Fill(
        Around(spot, radii.x), [=](Vec2 p) { return sdf::Ellipse(p, spot, radii, -28.0F); },
        [=](Vec2 p) {
            // The tilted ellipse reaches about 0.24 r above and below its centre, more than the
            // 0.2 r used here, hence the clamp. Alpha falls from 0.92 at the top to 0.32 at the
            // bottom, times strength.
            const float t = std::clamp((p.y - (spot.y - radii.y)) / (2.0F * radii.y), 0.0F, 1.0F);
            return Color{1.0F, 1.0F, 1.0F, strength * (0.92F - 0.6F * t)};
        },
        0.08F * r);
    canvas.FillCircle(c + Vec2{-0.62F, -0.08F} * r, 0.075F * r, {1.0F, 1.0F, 1.0F, 0.75F * strength}, 0.04F * r);
    // A faint reflected arc at the lower right edge.
    canvas.FillSolid(Around(c, r),
                     [=](Vec2 p) { return sdf::Arc(p, c, 0.8F * r, 0.15F * kPi, 0.45F * kPi) - 0.045F * r; },
                     {1.0F, 1.0F, 1.0F, 0.3F * strength}, 0.05F * r);
}

void Bubble(Canvas& canvas, Vec2 c, float r, Color base) {
    // Body goes first: it is opaque by default and would hide the highlights.
    Body(canvas, c, r, base);
    Gloss(canvas, c, r);
}

void Flame(Canvas& canvas, Vec2 c, float r) {
    // A teardrop with its tip up: x = sin t · sin(t/2)^1.4, y = cos t.
    auto drop = [&](Vec2 at, float w, float h, float sway) {
        std::vector<Vec2> pts;
        for (int i = 0; i < 48; ++i) {
            const float t = 2.0F * kPi * static_cast<float>(i) / 48.0F;
            // The power term narrows the top: x is 0.62 at t = 90 degrees, half way down, and 0.71
            // at 120 degrees, so the drop is widest below its middle.
            const float x = std::sin(t) * std::pow(std::abs(std::sin(t * 0.5F)), 1.4F);
            const float y = -std::cos(t);
            const float bend = sway * (1.0F + y) * (1.0F + y) * 0.25F;  // bends the tip
            pts.push_back(at + Vec2{(x + bend * (1.0F - x * x)) * w, y * h});
        }
        return pts;
    };
    const Vec2 at = c + Vec2{0.0F, 0.1F * r};
    const auto outer = drop(at, 0.62F * r, 0.78F * r, 0.35F);
    const auto inner = drop(at + Vec2{0.0F, 0.22F * r}, 0.36F * r, 0.5F * r, 0.25F);
    const float top = at.y - 0.78F * r;
    const float bottom = at.y + 0.78F * r;
    // Capturing the polygon by reference works because Fill runs both functions before it returns.
    canvas.Fill(
        Around(c, r), [&](Vec2 p) { return sdf::Polygon(p, outer); },
        [=](Vec2 p) { return color::Mix(Hex(0xFFD23A), Hex(0xFF5A14), 1.0F - (p.y - top) / (bottom - top)); });
    canvas.Fill(
        Around(c, r), [&](Vec2 p) { return sdf::Polygon(p, inner); },
        [=](Vec2 p) { return color::Mix(Hex(0xFFFBE0), Hex(0xFFD84A), 1.0F - (p.y - top) / (bottom - top)); });
}

void Leaf(Canvas& canvas, Vec2 c, float r, float degrees) {
    // Two overlapping circles make the blade; a rib and a stem finish it.
    const float len = 0.85F * r;
    const Vec2 axis = engine::math::Rotate({0.0F, -1.0F}, degrees);
    const Vec2 side{-axis.y, axis.x};
    const Vec2 a = c + side * (0.55F * len);
    const Vec2 b = c - side * (0.55F * len);
    // The blade is the overlap of both circles, which the max of their distances gives. Its half
    // width is 1.05 - 0.55 = 0.5 len, the divisor that makes the gradient span the blade, and its
    // half length is sqrt(1.05² - 0.55²) = 0.89 len.
    const float R = 1.05F * len;
    const Color light = Hex(0xC8F56A);
    const Color dark = Hex(0x5DB832);
    canvas.Fill(
        Around(c, r), [=](Vec2 p) { return std::max(sdf::Circle(p, a, R), sdf::Circle(p, b, R)); },
        [=](Vec2 p) { return color::Mix(light, dark, 0.5F + 0.5F * (p - c).Dot(side) / (0.5F * len)); });
    const Vec2 tip = c + axis * (0.8F * len);
    const Vec2 base = c - axis * (0.8F * len);
    canvas.StrokeLine(base, tip - axis * (0.2F * len), 0.07F * r, Hex(0x3E8E24, 0.85F));
    canvas.StrokeLine(base, base - axis * (0.3F * len) + side * (0.1F * len), 0.09F * r, Hex(0x3E8E24));
    for (int i = 0; i < 3; ++i) {
        const Vec2 from = c + axis * ((static_cast<float>(i) - 0.9F) * 0.4F * len);
        canvas.StrokeLine(from, from + (axis + side) * (0.28F * len), 0.045F * r, Hex(0x3E8E24, 0.6F));
        canvas.StrokeLine(from, from + (axis - side) * (0.28F * len), 0.045F * r, Hex(0x3E8E24, 0.6F));
    }
}

void Waves(Canvas& canvas, Vec2 c, float r) {
    // Three sine bands, clipped to the circle.
    for (int i = 0; i < 3; ++i) {
        const float y0 = c.y + (static_cast<float>(i) - 1.0F) * 0.38F * r;
        const float amp = 0.11F * r;
        // Gives 1.3 full waves over a width of 1.6 r.
        const float k = 2.6F * kPi / (1.6F * r);
        const float half = 0.075F * r;
        const float reach = 0.75F * r - std::abs(static_cast<float>(i) - 1.0F) * 0.12F * r;
        canvas.FillSolid(
            Around(c, r),
            [=](Vec2 p) {
                const float u = p.x - c.x;
                const float slope = amp * k * std::cos(k * u);
                // Vertical distance overstates the true distance where the curve is steep, so it
                // is divided by a slope factor, up to about 1.15 here. Without that the band would
                // look thinner on its slopes.
                const float band = std::abs(p.y - (y0 + amp * std::sin(k * u))) / std::sqrt(1.0F + slope * slope) - half;
                return std::max(band, std::abs(u) - reach);
            },
            i == 1 ? Hex(0xFFFFFF) : Hex(0xDDF6FF, 0.9F));
    }
}

void ThreeDots(Canvas& canvas, Vec2 c, float r) {
    for (int i = 0; i < 3; ++i) {
        // Angles -90, 30 and 150 degrees put the dots at the top, lower right and lower left.
        // Their centres are 0.73 r apart, more than a glow's 0.42 r plus a dot's 0.22 r, so a
        // later glow does not tint an earlier dot.
        const float a = (-90.0F + 120.0F * static_cast<float>(i)) * engine::math::kDegToRad;
        const Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * (0.42F * r);
        canvas.Glow(at, 0.42F * r, {1.0F, 0.9F, 1.0F, 0.45F});
        canvas.FillCircle(at, 0.22F * r, Hex(0xFFF4FF));
        canvas.FillCircle(at + Vec2{-0.06F, -0.07F} * r, 0.07F * r, {1.0F, 1.0F, 1.0F, 1.0F});
    }
}

void PowerupSymbol(Canvas& canvas, Powerups p, Vec2 c, float r) {
    switch (p) {
        case Powerups::FIRE: Flame(canvas, c, r); break;
        case Powerups::GROW: Leaf(canvas, c, r); break;
        case Powerups::WATER: Waves(canvas, c, r); break;
        case Powerups::TRIPLE: ThreeDots(canvas, c, r); break;
        case Powerups::NONE: break;
    }
}

void CubFace(Canvas& canvas, Vec2 c, float r) {
    const Color fur = Hex(0xF6C48A);
    const Color furDark = Hex(0xD8924E);
    const Color pink = Hex(0xFF8FA6);
    // Moving the head down centres the whole face: the ear tops lie at 0.08 - 0.5 - 0.2 = -0.62 r
    // and the chin at 0.08 + 0.54 = 0.62 r.
    const Vec2 head = c + Vec2{0.0F, 0.08F} * r;
    for (float side : {-1.0F, 1.0F}) {
        const Vec2 ear = head + Vec2{side * 0.5F, -0.5F} * r;
        canvas.FillCircle(ear, 0.2F * r, furDark);
        canvas.FillCircle(ear + Vec2{0.0F, 0.02F} * r, 0.11F * r, pink);
    }
    canvas.Fill(
        Around(head, 0.64F * r), [=](Vec2 p) { return sdf::Ellipse(p, head, Vec2{0.62F, 0.54F} * r); },
        [=](Vec2 p) { return color::Mix(color::Lighten(fur, 0.35F), furDark, (p.y - head.y + 0.54F * r) / (1.08F * r)); });
    // Muzzle, eyes with catch lights, cheeks, nose and a small smile.
    canvas.FillSolid(Around(head, r), [=](Vec2 p) { return sdf::Ellipse(p, head + Vec2{0.0F, 0.2F} * r, Vec2{0.26F, 0.18F} * r); },
                     Hex(0xFFF1DE));
    for (float side : {-1.0F, 1.0F}) {
        const Vec2 eye = head + Vec2{side * 0.24F, -0.06F} * r;
        canvas.FillSolid(Around(eye, 0.15F * r), [=](Vec2 p) { return sdf::Ellipse(p, eye, Vec2{0.1F, 0.13F} * r); },
                         Hex(0x2A1A14));
        canvas.FillCircle(eye + Vec2{-0.03F, -0.05F} * r, 0.045F * r, {1.0F, 1.0F, 1.0F, 1.0F});
        canvas.Glow(head + Vec2{side * 0.4F, 0.18F} * r, 0.14F * r, color::WithAlpha(pink, 0.8F));
    }
    canvas.FillSolid(Around(head, r), [=](Vec2 p) { return sdf::Ellipse(p, head + Vec2{0.0F, 0.12F} * r, Vec2{0.07F, 0.05F} * r); },
                     Hex(0x4A2A20));
    // Two lower arcs of radius 0.065 r, set 0.065 r left and right of the middle, meet there to
    // form the smile.
    for (float side : {-1.0F, 1.0F}) {
        const Vec2 m = head + Vec2{side * 0.065F, 0.17F} * r;
        canvas.FillSolid(Around(head, r), [=](Vec2 p) { return sdf::Arc(p, m, 0.065F * r, 0.1F * kPi, 0.9F * kPi) - 0.018F * r; },
                         Hex(0x4A2A20));
    }
}

// Fills one polygon twice, grown by 0.06 r in edge and then shrunk by 0.04 r in fill, which leaves
// a rim 0.1 r wide without computing a second outline.
void Star(Canvas& canvas, Vec2 c, float r, Color fill, Color edge) {
    const auto outer = sdf::StarPoints(c, r, 0.47F * r);
    canvas.Fill(
        Around(c, r), [&](Vec2 p) { return sdf::Polygon(p, outer) - 0.06F * r; },
        [=](Vec2) { return edge; });
    canvas.Fill(
        Around(c, r), [&](Vec2 p) { return sdf::Polygon(p, outer) + 0.04F * r; },
        [=](Vec2 p) {
            const float t = (p.y - (c.y - r)) / (2.0F * r);
            return color::Mix(color::Lighten(fill, 0.45F), fill, t * 1.4F);
        });
    const auto shine = sdf::StarPoints(c + Vec2{-0.08F, -0.1F} * r, 0.42F * r, 0.2F * r);
    canvas.FillPolygon(shine, {1.0F, 1.0F, 1.0F, 0.35F}, 0.08F * r);
}

void Burst(Canvas& canvas, Vec2 c, float r, Color col, int rays) {
    canvas.Glow(c, r, color::WithAlpha(col, 0.55F));
    for (int i = 0; i < rays; ++i) {
        // Odd rays sit a quarter step late: with 8 rays the step is 45 degrees and ray 1 lies at
        // 56.25 instead of 45. With rays at 0 the loop does not run, so nothing is divided by it.
        const float a = 2.0F * kPi * (static_cast<float>(i) + 0.25F * static_cast<float>(i % 2)) / static_cast<float>(rays);
        const Vec2 dir{std::cos(a), std::sin(a)};
        const float len = (i % 2 == 0) ? 0.95F : 0.7F;
        const Vec2 side{-dir.y, dir.x};
        const std::vector<Vec2> ray{c + dir * (0.3F * r) + side * (0.07F * r), c + dir * (len * r),
                                    c + dir * (0.3F * r) - side * (0.07F * r)};
        canvas.FillPolygon(ray, color::Lighten(col, 0.35F));
    }
    canvas.StrokeCircle(c, 0.42F * r, 0.07F * r, color::Lighten(col, 0.6F));
    canvas.Glow(c, 0.35F * r, {1.0F, 1.0F, 1.0F, 0.9F});
}

}  // namespace bobblimo::paint
