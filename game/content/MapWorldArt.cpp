/*
 * Paints tall landscape pictures, one function per world, and adds the requested one to an
 * ArtSheet. A world function starts from a gradient, lays bands and scattered objects over it and
 * ends with the ridge, so nothing covers the top edge. Positions come from generators with fixed
 * seeds, which keeps the layout the same from run to run. Changing a seed, a count or the number
 * of values drawn per object moves things about.
 */
#include "game/content/MapWorldArt.hpp"

#include <cmath>
#include <string>

#include "engine/core/Random.hpp"
#include "game/content/ArtNames.hpp"
#include "game/content/ColorOps.hpp"
#include "game/content/Sdf.hpp"

namespace bobblimo {

using color::Hex;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kW = static_cast<float>(kMapWorldWidth);
constexpr float kH = static_cast<float>(kMapWorldHeight);
constexpr float kTwoPi = 6.2831853F;

/// The look of one world: its sky from top to bottom, the ground its features stand on, and the
/// ridge at its top edge where the next world begins.
struct Palette {
    Color top;
    Color middle;
    Color bottom;
    Color ridge;
    // Ocean paints its islands with this colour and Night its moon.
    Color accent;
};

Canvas Base(const Palette& p) {
    Canvas c(kMapWorldWidth, kMapWorldHeight);
    c.VerticalGradient({p.top, p.middle, p.bottom});
    return c;
}

/// A wavy band across the picture, `y` its middle in pixels, thick `h`.
void Band(Canvas& c, float y, float h, float waves, float phase, Color col) {
    const float k = waves * kTwoPi / kW;
    c.FillSolid({0.0F, y - h - 30.0F, kW, y + h + 30.0F},
                [=](Vec2 p) { return std::abs(p.y - (y + 12.0F * std::sin(k * p.x + phase))) - h; }, col, 3.0F);
}

/// The ridge at the top edge: where this world meets the next one up.
void Ridge(Canvas& c, Color col) {
    const float k = 2.5F * kTwoPi / kW;
    // Negative distance means above the line, so everything from the top edge down to the wave is
    // filled. The wave moves between y = 18 and 38, well inside the 60 px box.
    c.FillSolid({0.0F, 0.0F, kW, 60.0F}, [=](Vec2 p) { return p.y - (28.0F + 10.0F * std::sin(k * p.x + 1.0F)); }, col, 2.0F);
}

void Cloud(Canvas& c, Vec2 at, float s, Color col) {
    const Vec2 parts[] = {{-1.0F, 0.2F}, {0.0F, -0.3F}, {1.0F, 0.1F}};
    const float rs[] = {0.55F, 0.7F, 0.5F};
    // Starts from a distance larger than any in the picture and blends in three circles. The max
    // cuts off what lies more than 0.5 s below the centre, which gives the cloud its flat base.
    // The box below must hold the whole shape: the left circle reaches 1.55 s out, the box 2 s.
    auto dist = [&](Vec2 p) {
        float d = 1e9F;
        for (int i = 0; i < 3; ++i) d = sdf::SmoothMin(d, sdf::Circle(p, at + parts[i] * s, rs[i] * s), 0.2F * s);
        return std::max(d, p.y - (at.y + 0.5F * s));
    };
    c.FillSolid({at.x - 2.0F * s, at.y - 1.2F * s, at.x + 2.0F * s, at.y + 1.0F * s}, dist, col, 3.0F);
}

/// A tree: a trunk and a round crown.
void Tree(Canvas& c, Vec2 foot, float s, Color crown) {
    // The trunk comes first so that the crown hides its top: the crown reaches down to 0.55 s
    // above the foot, the trunk up to 0.9 s. The tree is 1.65 s tall, 33 px at s = 20.
    c.FillRoundRect({foot.x - 0.12F * s, foot.y - 0.9F * s}, {foot.x + 0.12F * s, foot.y}, 0.05F * s, Hex(0x6A4A2A));
    c.FillCircle({foot.x, foot.y - 1.1F * s}, 0.55F * s, crown, 2.0F);
    c.FillCircle({foot.x - 0.18F * s, foot.y - 1.28F * s}, 0.2F * s, color::Lighten(crown, 0.3F), 3.0F);
}

void Lollipop(Canvas& c, Vec2 foot, float s, Color col) {
    c.StrokeLine(foot, {foot.x, foot.y - 1.2F * s}, 0.1F * s, Hex(0xFFFFFF, 0.9F));
    c.FillCircle({foot.x, foot.y - 1.5F * s}, 0.45F * s, col, 2.0F);
    c.StrokeCircle({foot.x, foot.y - 1.5F * s}, 0.25F * s, 0.08F * s, Hex(0xFFFFFF, 0.8F));
}

/// Things scattered over the whole height, each world with its own, kept off the path's middle.
template <class Draw>
void Scatter(std::uint64_t seed, int count, Draw draw) {
    engine::Random rng(seed);
    for (int i = 0; i < count; ++i) {
        const float side = rng.value() > 0.5F ? 1.0F : -1.0F;
        // The offset of 0.2 to 0.47 of the width leaves x from about 101 to 235 free of anchor
        // points. Wide objects still reach in: a cloud of size 18 extends 28 px from its anchor.
        // `draw` gets the same generator, so values it takes shift the places of later objects.
        const Vec2 at{kW * 0.5F + side * rng.Range(0.2F, 0.47F) * kW, rng.Range(0.06F, 0.98F) * kH};
        draw(at, rng);
    }
}

/// Wavy bands at even heights, `n` of them from `from` to `to` (fractions of the height).
void Bands(Canvas& c, int n, float from, float to, float h, float waves, Color col) {
    for (int i = 0; i < n; ++i) {
        // A single band sits at `from`, which also avoids dividing by zero. Six bands from 0.2 to
        // 0.95 are 0.15 apart, the first two at y = 153.6 and 268.8.
        const float f = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0F;
        Band(c, (from + (to - from) * f) * kH, h, waves, 1.7F * static_cast<float>(i), col);
    }
}

Canvas Hills() {  // world 1: green hills under a blue sky
    const Palette p{Hex(0x7CC8F0), Hex(0x9EDC84), Hex(0x6AC458), Hex(0x4E9A3C), Hex(0xFFFFFF)};
    Canvas c = Base(p);
    Bands(c, 6, 0.2F, 0.95F, 16.0F, 1.2F, Hex(0x5AB04A, 0.35F));
    Scatter(21, 8, [&](Vec2 at, engine::Random&) { Cloud(c, at, 18.0F, Hex(0xFFFFFF, 0.75F)); });
    Scatter(22, 14, [&](Vec2 at, engine::Random& r) { Tree(c, at, r.Range(14.0F, 20.0F), Hex(0x3A8A3A)); });
    // Comes last because a tree can stand as high as y = 46 and its crown then reaches into the
    // ridge.
    Ridge(c, p.ridge);
    return c;
}

Canvas Sunset() {  // world 2: warm dunes under an evening sky
    const Palette p{Hex(0x6A3A8A), Hex(0xF08A6A), Hex(0xFFC878), Hex(0x8A3A6A), Hex(0xFFE8A0)};
    Canvas c = Base(p);
    const Vec2 sun{kW * 0.78F, kH * 0.36F};
    c.Glow(sun, 150.0F, Hex(0xFFE8A0, 0.6F));
    c.FillCircle(sun, 34.0F, Hex(0xFFF0C0, 0.9F), 5.0F);
    Bands(c, 5, 0.55F, 0.95F, 20.0F, 0.8F, Hex(0xC8607A, 0.3F));
    Scatter(23, 7, [&](Vec2 at, engine::Random&) { Cloud(c, at, 15.0F, Hex(0xFFB0C0, 0.5F)); });
    Ridge(c, p.ridge);
    return c;
}

Canvas Forest() {  // world 3: a deep green forest
    const Palette p{Hex(0x2E7A6A), Hex(0x4AA86A), Hex(0x8ACB6A), Hex(0x1E5A3A), Hex(0xFFFFC0)};
    Canvas c = Base(p);
    // The light specks have their own generator, apart from the trees' seed 25, so changing their
    // number leaves the trees in place.
    engine::Random rng(24);
    for (int i = 0; i < 40; ++i)
        c.FillCircle({rng.Range(0.0F, kW), rng.Range(0.0F, kH)}, rng.Range(3.0F, 10.0F), Hex(0xFFFFC0, rng.Range(0.1F, 0.3F)), 3.0F);
    Scatter(25, 22, [&](Vec2 at, engine::Random& r) {
        Tree(c, at, r.Range(16.0F, 24.0F), r.value() > 0.5F ? Hex(0x2A6A3A) : Hex(0x3A7A2A));
    });
    Ridge(c, p.ridge);
    return c;
}

Canvas Ocean() {  // world 4: islands in a bright sea
    const Palette p{Hex(0x3AB8E8), Hex(0x1A8AD0), Hex(0x3AA8E0), Hex(0x0E4A8A), Hex(0xE8D09A)};
    Canvas c = Base(p);
    Bands(c, 7, 0.12F, 0.94F, 3.0F, 2.0F, Hex(0xFFFFFF, 0.25F));
    Scatter(26, 7, [&](Vec2 at, engine::Random& r) {
        // Drawn once and shared by the island and its tree, so that the two keep their
        // proportions.
        const float s = r.Range(18.0F, 28.0F);
        c.FillSolid({at.x - 2.0F * s, at.y - s, at.x + 2.0F * s, at.y + s},
                    [=](Vec2 q) { return sdf::Ellipse(q, at, {1.6F * s, 0.6F * s}); }, p.accent, 3.0F);
        Tree(c, {at.x, at.y - 0.2F * s}, 0.6F * s, Hex(0x3AA84A));
    });
    engine::Random rng(27);
    for (int i = 0; i < 24; ++i) {
        const Vec2 at{rng.Range(0.0F, kW), rng.Range(0.0F, kH)};
        c.StrokeCircle(at, rng.Range(3.0F, 8.0F), 1.5F, Hex(0xD0F4FF, 0.6F));
    }
    Ridge(c, p.ridge);
    return c;
}

Canvas Night() {  // world 5: a starry night over dark hills
    const Palette p{Hex(0x0E1238), Hex(0x2A2470), Hex(0x4A3A8A), Hex(0x080A24), Hex(0xFFF4D0)};
    Canvas c = Base(p);
    engine::Random rng(28);
    for (int i = 0; i < 120; ++i) {
        const Vec2 at{rng.Range(0.0F, kW), rng.Range(0.0F, kH)};
        const float r = rng.Range(0.8F, 2.2F);
        // Stars above 1.9 px, about a fifth of the range, get a halo, painted first so the star
        // stays crisp on top.
        if (r > 1.9F) c.Glow(at, 4.0F * r, Hex(0xFFFFFF, 0.4F));
        c.FillCircle(at, r, Hex(0xFFFFFF, rng.Range(0.5F, 1.0F)));
    }
    const Vec2 moon{kW * 0.2F, kH * 0.3F};
    c.Glow(moon, 70.0F, Hex(0xE8E0FF, 0.35F));
    // Max with a negated circle cuts that circle out of the disc. The bite is 15 px off centre
    // with radius 23, so the crescent is 26 + 15 - 23 = 18 px thick at its widest, at the lower
    // left.
    c.FillSolid(c.whole(), [=](Vec2 q) { return std::max(sdf::Circle(q, moon, 26.0F), -sdf::Circle(q, moon + Vec2{12.0F, -9.0F}, 23.0F)); },
                p.accent);
    Bands(c, 4, 0.6F, 0.95F, 18.0F, 1.0F, Hex(0x1A1440, 0.5F));
    Ridge(c, p.ridge);
    return c;
}

Canvas Candy() {  // world 6: a land of sweets
    const Palette p{Hex(0xFFB0D8), Hex(0xE8B8F8), Hex(0xB8C8FF), Hex(0xD0609A), Hex(0xFFFFFF)};
    Canvas c = Base(p);
    Bands(c, 8, 0.1F, 0.95F, 6.0F, 1.5F, Hex(0xFFFFFF, 0.22F));
    const Color sweets[] = {Hex(0xFF5A8A), Hex(0x8A6AFF), Hex(0x4AC8A8), Hex(0xFFC84A)};
    Scatter(29, 14, [&](Vec2 at, engine::Random& r) {
        // The 4 goes with the number of colours in `sweets`; change them together.
        Lollipop(c, at, r.Range(14.0F, 20.0F), sweets[r.Range(0, 4)]);
    });
    Ridge(c, p.ridge);
    return c;
}

}  // namespace

void MakeMapWorld(ArtSheet& sheet, int index) {
    using Maker = Canvas (*)();
    constexpr Maker kMakers[] = {Hills, Sunset, Forest, Ocean, Night, Candy};
    // Checks that the counts agree, not the order: kMakers and kMapWorlds must list the worlds in
    // the same sequence.
    static_assert(std::size(kMakers) == art::kMapWorlds.size() && std::size(kMakers) == kMapWorldCount);
    if (index < 0 || index >= kMapWorldCount) return;
    const auto i = static_cast<std::size_t>(index);
    sheet.Add(std::string(art::kMapWorlds[i]), kMakers[i](), kMapWorldPixelsPerUnit);
}

}  // namespace bobblimo
