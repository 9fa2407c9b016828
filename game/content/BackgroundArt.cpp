/*
 * Paints the backgrounds in code: a scene function starts from a gradient, lays shapes over it
 * from far to near and returns the finished canvas, which MakeBackground puts in the sheet under
 * the matching name. Later calls cover earlier ones, so the order of drawing inside a scene is its
 * depth order. Coordinates are pixels with y growing downwards. Random details come from
 * generators created with fixed seeds inside the functions, so a scene does not depend on which
 * others were made before it.
 */
#include "game/content/BackgroundArt.hpp"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/content/ArtNames.hpp"
#include "game/content/ColorOps.hpp"
#include "game/content/Sdf.hpp"

namespace bobblimo {

using color::Hex;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kW = static_cast<float>(kBackgroundWidth);
constexpr float kH = static_cast<float>(kBackgroundHeight);

Canvas Start(const std::vector<Color>& stops) {
    Canvas c(kBackgroundWidth, kBackgroundHeight);
    c.VerticalGradient(stops);
    return c;
}

// Fills everything below a sine line with crests at `base - amp`; `waves` counts full periods
// across the width. The distance is negative below the line, which makes that side the inside. The
// colour runs from the crest height to the bottom edge: with base 700 and amp 30 it is `top` at y
// 670, an even mix at 767 and `bottom` at 864.
void Hill(Canvas& c, float base, float amp, float waves, float phase, Color top, Color bottom) {
    const float k = waves * 6.2831853F / kW;
    c.Fill(
        {0.0F, base - amp - 2.0F, kW, kH},
        [=](Vec2 p) { return (base + amp * std::sin(k * p.x + phase)) - p.y; },
        [=](Vec2 p) { return color::Mix(top, bottom, (p.y - base + amp) / (kH - base + amp)); }, 2.0F);
}

void SoftBlob(Canvas& c, Vec2 at, float r, Color col) {
    c.FillSolid({at.x - r - 30.0F, at.y - r - 30.0F, at.x + r + 30.0F, at.y + r + 30.0F},
                [=](Vec2 p) { return sdf::Circle(p, at, r); }, col, 0.5F * r);
}

void Cloud(Canvas& c, Vec2 at, float s, Color col) {
    const Vec2 parts[] = {{-1.0F, 0.2F}, {0.0F, -0.3F}, {1.0F, 0.1F}, {0.4F, 0.35F}, {-0.4F, 0.4F}};
    const float rs[] = {0.55F, 0.7F, 0.5F, 0.5F, 0.5F};
    auto dist = [&](Vec2 p) {
        float d = 1e9F;
        // The huge starting distance lets the first circle win outright; the blend width grows
        // with `s`, so large and small clouds keep the same outline.
        for (int i = 0; i < 5; ++i) d = sdf::SmoothMin(d, sdf::Circle(p, at + parts[i] * s, rs[i] * s), 0.2F * s);
        // Taking the larger distance intersects the puffs with a half-plane, which cuts the cloud
        // flat 0.55 * s below its centre.
        return std::max(d, p.y - (at.y + 0.55F * s));
    };
    c.FillSolid({at.x - 2.0F * s, at.y - 1.2F * s, at.x + 2.0F * s, at.y + 1.0F * s}, dist, col, 6.0F);
}

void Bokeh(Canvas& c, std::uint64_t seed, int count, Color col, float rmin, float rmax) {
    engine::Random rng(seed);
    for (int i = 0; i < count; ++i) {
        // Braced initialisers are evaluated left to right, so x is drawn before y. Adding or
        // moving a draw changes the circles that follow for the same seed.
        const Vec2 at{rng.Range(0.0F, kW), rng.Range(0.0F, kH)};
        const float r = rng.Range(rmin, rmax);
        c.FillCircle(at, r, color::WithAlpha(col, col.a * rng.Range(0.4F, 1.0F)), 0.3F * r);
    }
}

Canvas Sky() {
    Canvas c = Start({Hex(0x58B4F4), Hex(0x9AD8FA), Hex(0xD8F2FF), Hex(0xE8F8E8)});
    c.Glow({330.0F, 110.0F}, 170.0F, Hex(0xFFF8C8, 0.8F));
    Cloud(c, {90.0F, 150.0F}, 50.0F, Hex(0xFFFFFF, 0.85F));
    Cloud(c, {320.0F, 300.0F}, 40.0F, Hex(0xFFFFFF, 0.7F));
    Cloud(c, {150.0F, 470.0F}, 34.0F, Hex(0xFFFFFF, 0.55F));
    Hill(c, 700.0F, 30.0F, 1.2F, 0.5F, Hex(0x9ADC7A), Hex(0x5AB050));
    Hill(c, 770.0F, 24.0F, 1.6F, 2.0F, Hex(0x6AC45A), Hex(0x3A9440));
    return c;
}

Canvas Sunset() {
    Canvas c = Start({Hex(0x3A2A78), Hex(0xC04A8A), Hex(0xFF8A5A), Hex(0xFFC870)});
    c.Glow({216.0F, 600.0F}, 260.0F, Hex(0xFFE8A0, 0.8F));
    c.FillCircle({216.0F, 600.0F}, 70.0F, Hex(0xFFF0C0, 0.9F), 8.0F);
    Cloud(c, {100.0F, 260.0F}, 40.0F, Hex(0xFFB0C0, 0.45F));
    Cloud(c, {330.0F, 380.0F}, 46.0F, Hex(0xFFC0A0, 0.4F));
    // Drawn after the sun so that it hides its lower edge: at x 216 this hill's line lies near y
    // 645, while the disc reaches down to 670.
    Hill(c, 680.0F, 36.0F, 1.0F, 1.3F, Hex(0x7A3A7A), Hex(0x4A2458));
    Hill(c, 760.0F, 26.0F, 1.7F, 0.2F, Hex(0x4A2458), Hex(0x2A1640));
    return c;
}

Canvas Meadow() {
    Canvas c = Start({Hex(0x2E8A7A), Hex(0x5ABE8A), Hex(0xB8E89A), Hex(0xE8F4B0)});
    Bokeh(c, 3, 26, Hex(0xFFFFE0, 0.25F), 8.0F, 34.0F);
    for (int i = 0; i < 5; ++i) SoftBlob(c, {40.0F + 90.0F * static_cast<float>(i), 560.0F + 20.0F * static_cast<float>(i % 2)}, 70.0F, Hex(0x2A7A5A, 0.35F));
    Hill(c, 690.0F, 28.0F, 1.4F, 2.4F, Hex(0x7ACB5A), Hex(0x4A9A40));
    Hill(c, 780.0F, 20.0F, 2.0F, 0.9F, Hex(0x4AA848), Hex(0x2E7A34));
    return c;
}

Canvas Ocean() {
    Canvas c = Start({Hex(0x4AD0F0), Hex(0x1A8AD0), Hex(0x105AA8), Hex(0x0A3070)});
    // Light beams from the surface.
    for (int i = 0; i < 4; ++i) {
        const float x = 60.0F + 110.0F * static_cast<float>(i);
        // A beam leans to the right and widens from 40 px at the surface to 100 px at y 691.
        c.FillPolygon({{x, 0.0F}, {x + 40.0F, 0.0F}, {x + 130.0F, kH * 0.8F}, {x + 30.0F, kH * 0.8F}}, Hex(0xFFFFFF, 0.08F), 30.0F);
    }
    engine::Random rng(7);
    for (int i = 0; i < 30; ++i) {
        const Vec2 at{rng.Range(0.0F, kW), rng.Range(80.0F, kH)};
        const float r = rng.Range(3.0F, 14.0F);
        c.StrokeCircle(at, r, 2.0F, Hex(0xD0F4FF, 0.5F));
        c.FillCircle(at + Vec2{-0.35F, -0.35F} * r, 0.25F * r, Hex(0xFFFFFF, 0.6F));
    }
    Hill(c, 790.0F, 22.0F, 1.3F, 1.0F, Hex(0xE8C88A), Hex(0xB89A5A));
    return c;
}

Canvas Night() {
    Canvas c = Start({Hex(0x0E1238), Hex(0x24206A), Hex(0x4A2E8A), Hex(0x6A4AA0)});
    engine::Random rng(11);
    for (int i = 0; i < 70; ++i) {
        const Vec2 at{rng.Range(0.0F, kW), rng.Range(0.0F, kH * 0.75F)};
        const float r = rng.Range(0.8F, 2.4F);
        // Radii run from 0.8 to 2.4, so about a quarter of the stars get a halo. The halo takes no
        // random number, so this threshold can change without moving the stars.
        if (r > 2.0F) c.Glow(at, 5.0F * r, Hex(0xFFFFFF, 0.4F));
        c.FillCircle(at, r, Hex(0xFFFFFF, rng.Range(0.5F, 1.0F)));
    }
    c.Glow({330.0F, 140.0F}, 120.0F, Hex(0xE8E0FF, 0.35F));
    // Subtracting a second circle, shifted to the upper right, leaves a crescent open on that side
    // and about 32 px thick at the lower left.
    c.FillSolid(c.whole(), [](Vec2 p) { return std::max(sdf::Circle(p, {330.0F, 140.0F}, 46.0F), -sdf::Circle(p, {350.0F, 124.0F}, 40.0F)); },
                Hex(0xFFF4D0));
    Hill(c, 720.0F, 30.0F, 1.1F, 0.4F, Hex(0x2A2060), Hex(0x1A1440));
    Hill(c, 790.0F, 22.0F, 1.8F, 2.2F, Hex(0x1A1440), Hex(0x0E0A28));
    return c;
}

Canvas Candy() {
    Canvas c = Start({Hex(0xFFB0D8), Hex(0xF0B8F0), Hex(0xC8B8FF), Hex(0xA8D0FF)});
    Bokeh(c, 5, 30, Hex(0xFFFFFF, 0.3F), 10.0F, 40.0F);
    for (int i = 0; i < 6; ++i) {
        const float y = 120.0F + 130.0F * static_cast<float>(i);
        const float k = 6.2831853F / kW * 1.5F;
        // The ribbon is 16 px wide and swings 18 px either way; with its 6 px soft edge it needs
        // 32 px from `y`, so the 40 px box does not clip it. A larger swing needs a taller box.
        c.FillSolid({0.0F, y - 40.0F, kW, y + 40.0F},
                    [=](Vec2 p) { return std::abs(p.y - (y + 18.0F * std::sin(k * p.x + static_cast<float>(i)))) - 8.0F; },
                    Hex(0xFFFFFF, 0.18F), 6.0F);
    }
    Hill(c, 780.0F, 24.0F, 1.5F, 1.7F, Hex(0xFF9AC8), Hex(0xE070A8));
    return c;
}

Canvas MapMeadow() {
    Canvas c = Start({Hex(0x8ED86A), Hex(0x6AC458), Hex(0x7ACC62), Hex(0x5AB050)});
    engine::Random rng(13);
    for (int i = 0; i < 24; ++i) {
        const Vec2 at{rng.Range(0.0F, kW), rng.Range(0.0F, kH)};
        SoftBlob(c, at, rng.Range(20.0F, 50.0F), rng.value() > 0.5F ? Hex(0xB8EA8A, 0.45F) : Hex(0x3A9040, 0.35F));
    }
    // A winding river with light banks.
    const float k = 6.2831853F / kH * 1.5F;
    // The bank is the same curve as the water with a half-width of 52 instead of 36, so 16 px of
    // it stay visible on both sides. The curve must be kept identical in the three lambdas, or
    // banks, water and shading drift apart.
    c.FillSolid(c.whole(), [k](Vec2 p) { return std::abs(p.x - (216.0F + 110.0F * std::sin(k * p.y))) - 52.0F; }, Hex(0xE8E0A0, 0.6F), 10.0F);
    c.Fill(
        c.whole(), [k](Vec2 p) { return std::abs(p.x - (216.0F + 110.0F * std::sin(k * p.y))) - 36.0F; },
        [k](Vec2 p) {
            // Zero in mid-river and one at the water's edge, so the darker blue lies in the
            // middle.
            const float off = std::abs(p.x - (216.0F + 110.0F * std::sin(k * p.y))) / 36.0F;
            return color::Mix(Hex(0x9AE0FF), Hex(0x4AA8E8), 1.0F - off);
        },
        3.0F);
    return c;
}

}  // namespace

void MakeBackground(ArtSheet& sheet, int index) {
    using Maker = Canvas (*)();
    constexpr Maker kMakers[] = {Sky, Sunset, Meadow, Ocean, Night, Candy};
    // A scene and its name share an index, so both lists must grow together. kBackgroundCount must
    // then stay one above their length, because the last index belongs to the map and is tested
    // only after the table.
    static_assert(std::size(kMakers) == art::kBackgrounds.size());
    if (index >= 0 && index < static_cast<int>(std::size(kMakers))) {
        const auto i = static_cast<std::size_t>(index);
        sheet.Add(std::string(art::kBackgrounds[i]), kMakers[i](), kBackgroundPixelsPerUnit);
    } else if (index == kBackgroundCount - 1) {
        sheet.Add(std::string(art::kMapBackground), MapMeadow(), kBackgroundPixelsPerUnit);
    }
}

void MakeBackgroundArt(ArtSheet& sheet) {
    for (int i = 0; i < kBackgroundCount; ++i) MakeBackground(sheet, i);
}

}  // namespace bobblimo
