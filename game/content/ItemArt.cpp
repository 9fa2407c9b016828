/*
 * Draws small pictures from distance functions and polygons and hands them to an ArtSheet under
 * fixed names. Each painter fills a Canvas from back to front and then calls sheet.Add; later
 * shapes cover earlier ones, so the order of the calls is part of the picture. Pixel y grows
 * downwards, which sets the sign of offsets and the direction of arc angles. Gem, Heart, Coin,
 * Lock and Check scale with the centre and radius they are given, while Symbols picks their canvas
 * and name. MakeItemArt runs the painters, which share nothing but the sheet.
 */
#include "game/content/ItemArt.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/content/ArtNames.hpp"
#include "game/content/BubblePainter.hpp"
#include "game/content/ColorOps.hpp"
#include "game/content/Sdf.hpp"

namespace bobblimo {

using color::Hex;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
/// Interface icons are drawn at 128 px and shown at about 64 reference pixels.
constexpr float kIconPpu = 200.0F;

void Pots(ArtSheet& sheet) {
    // 1.6 units wide, like the pot's catch box.
    Canvas pot(256, 160);
    // The outline tapers from 216 px at the top to 156 px at the bottom. The fill subtracts 4 from
    // its distance, which grows the shape by 4 px and rounds its corners. The shadow is this
    // outline moved 4 px right and 6 px down, so change both together.
    const std::vector<Vec2> body{{20.0F, 40.0F}, {236.0F, 40.0F}, {206.0F, 150.0F}, {50.0F, 150.0F}};
    pot.FillPolygon({{24.0F, 46.0F}, {240.0F, 46.0F}, {210.0F, 156.0F}, {54.0F, 156.0F}}, Hex(0x2A1A40, 0.35F), 4.0F);
    pot.Fill(
        pot.whole(), [&](Vec2 p) { return sdf::Polygon(p, body) - 4.0F; },
        [](Vec2 p) {
            // Side light: the weight is 1 at u = 0.4, x about 102, and falls by 2.2 per picture
            // width, so it is down to 0.5 some 58 px to either side. The second mix then darkens
            // the base between y = 100 and 150.
            const float u = p.x / 256.0F;
            const Color side = color::Mix(Hex(0xC85A2A), Hex(0xF2A04A), 1.0F - std::abs(u - 0.4F) * 2.2F);
            return color::Mix(side, Hex(0x8A3418), color::SmoothStep(100.0F, 150.0F, p.y));
        });
    for (float y : {80.0F, 118.0F}) pot.StrokeLine({40.0F, y}, {216.0F, y}, 5.0F, Hex(0xFFE0A0, 0.45F));
    pot.FillRoundRect({8.0F, 22.0F}, {248.0F, 48.0F}, 12.0F, Hex(0x8A3418));
    // Lies inside the dark box drawn just before and leaves 3 px of it at the sides, 1 px above
    // and 5 px below as the rim's outline.
    pot.Fill(
        pot.whole(), [](Vec2 p) { return sdf::RoundBox(p, {128.0F, 33.0F}, {117.0F, 10.0F}, 10.0F); },
        [](Vec2 p) { return color::Mix(Hex(0xFFD08A), Hex(0xD06A2A), (p.y - 22.0F) / 22.0F); });
    sheet.Add("pot", pot, 160.0F, {0.5F, 0.5F});

    Canvas glow(256, 160);
    glow.Fill(
        glow.whole(), [](Vec2 p) { return sdf::Ellipse(p, {128.0F, 60.0F}, {124.0F, 56.0F}); },
        [](Vec2 p) {
            // The fade is measured along the long axis: alpha is 0.8 at the centre and 0 at the
            // left and right ends. At the top of the ellipse, 56 px up, t is 0.45 and alpha still
            // 0.44, so the wide 20 px edge has to soften it there.
            const float t = Vec2::Distance(p, {128.0F, 60.0F}) / 124.0F;
            return Color{1.0F, 0.95F, 0.6F, 0.8F * (1.0F - t)};
        },
        20.0F);
    sheet.Add("pot_glow", glow, 160.0F);
}

void Gem(Canvas& c, Vec2 at, float r) {
    const std::vector<Vec2> outline{at + Vec2{-0.9F, -0.35F} * r, at + Vec2{-0.5F, -0.8F} * r, at + Vec2{0.5F, -0.8F} * r,
                                    at + Vec2{0.9F, -0.35F} * r,  at + Vec2{0.0F, 0.9F} * r};
    c.FillPolygon(outline, Hex(0x1E8A6A));
    const std::vector<std::pair<std::vector<Vec2>, Color>> facets{
        {{at + Vec2{-0.82F, -0.35F} * r, at + Vec2{-0.46F, -0.74F} * r, at + Vec2{-0.2F, -0.35F} * r}, Hex(0x7AF5D0)},
        {{at + Vec2{-0.46F, -0.74F} * r, at + Vec2{0.46F, -0.74F} * r, at + Vec2{0.2F, -0.35F} * r, at + Vec2{-0.2F, -0.35F} * r}, Hex(0xB8FFE8)},
        {{at + Vec2{0.46F, -0.74F} * r, at + Vec2{0.82F, -0.35F} * r, at + Vec2{0.2F, -0.35F} * r}, Hex(0x52E0B4)},
        {{at + Vec2{-0.82F, -0.3F} * r, at + Vec2{-0.2F, -0.3F} * r, at + Vec2{0.0F, 0.8F} * r}, Hex(0x3CCFA2)},
        {{at + Vec2{-0.2F, -0.3F} * r, at + Vec2{0.2F, -0.3F} * r, at + Vec2{0.0F, 0.8F} * r}, Hex(0x5AE8BC)},
        {{at + Vec2{0.2F, -0.3F} * r, at + Vec2{0.82F, -0.3F} * r, at + Vec2{0.0F, 0.8F} * r}, Hex(0x22A882)},
    };
    for (const auto& [pts, col] : facets) c.FillPolygon(pts, col);
    c.FillPolygon(sdf::StarPoints(at + Vec2{-0.35F, -0.5F} * r, 0.22F * r, 0.05F * r, 4), Hex(0xFFFFFF, 0.95F));
}

void Heart(Canvas& c, Vec2 at, float r, bool filled) {
    // One distance function serves both looks. The nearer of two circles gives the lobes, a
    // triangle gives the point, and SmoothMin rounds the joint over about 0.1 r. Both branches
    // grow or shrink this same shape, so a change here keeps the full and the empty heart alike.
    auto dist = [=](Vec2 p) {
        const float lobes = std::min(sdf::Circle(p, at + Vec2{-0.42F, -0.3F} * r, 0.5F * r),
                                     sdf::Circle(p, at + Vec2{0.42F, -0.3F} * r, 0.5F * r));
        const float point = sdf::Polygon(p, {at + Vec2{-0.88F, -0.12F} * r, at + Vec2{0.88F, -0.12F} * r, at + Vec2{0.0F, 0.85F} * r});
        return sdf::SmoothMin(lobes, point, 0.1F * r);
    };
    const Canvas::Box box = c.whole();
    if (filled) {
        c.FillSolid(box, [&](Vec2 p) { return dist(p) - 0.05F * r; }, Hex(0x9A1030));
        c.Fill(box, dist, [=](Vec2 p) { return color::Mix(Hex(0xFF6A80), Hex(0xE0203C), (p.y - at.y + 0.8F * r) / (1.6F * r)); });
        c.FillSolid(box, [=](Vec2 p) { return sdf::Ellipse(p, at + Vec2{-0.45F, -0.38F} * r, Vec2{0.2F, 0.13F} * r, -35.0F); },
                    Hex(0xFFFFFF, 0.8F), 2.0F);
    } else {
        // The rim is what stays visible between the shape grown by 0.05 r and the one shrunk by
        // 0.08 r: 0.13 r, or 7.8 px at r = 60.
        c.FillSolid(box, [&](Vec2 p) { return dist(p) - 0.05F * r; }, Hex(0x6A5A7A, 0.9F));
        c.FillSolid(box, [&](Vec2 p) { return dist(p) + 0.08F * r; }, Hex(0xC8C0D4));
    }
}

void Coin(Canvas& c, Vec2 at, float r) {
    c.FillCircle(at, r, Hex(0xB8780A));
    // The face covers 0.86 of the radius, leaving a darker rim of 0.14 r, 8.4 px at r = 60. The
    // gradient runs over the whole height of the coin, from at.y - r to at.y + r.
    c.Fill(
        c.whole(), [=](Vec2 p) { return sdf::Circle(p, at, 0.86F * r); },
        [=](Vec2 p) { return color::Mix(Hex(0xFFF0A0), Hex(0xF0A81A), (p.y - at.y + r) / (2.0F * r)); });
    c.StrokeCircle(at, 0.68F * r, 0.06F * r, Hex(0xC88A10, 0.8F));
    c.FillPolygon(sdf::StarPoints(at, 0.45F * r, 0.2F * r), Hex(0xD89A18));
}

void Lock(Canvas& c, Vec2 at, float r) {
    // With y growing downwards, the angles from -pi to 0 pass over the top, so this is the upper
    // half of the shackle. The next two segments continue its ends down as legs of the same
    // thickness.
    c.FillSolid(c.whole(), [=](Vec2 p) { return sdf::Arc(p, at + Vec2{0.0F, -0.2F} * r, 0.4F * r, -kPi, 0.0F) - 0.12F * r; },
                Hex(0x8A94A0));
    c.FillSolid(c.whole(), [=](Vec2 p) { return sdf::Segment(p, at + Vec2{-0.4F, -0.2F} * r, at + Vec2{-0.4F, 0.1F} * r) - 0.12F * r; },
                Hex(0x8A94A0));
    c.FillSolid(c.whole(), [=](Vec2 p) { return sdf::Segment(p, at + Vec2{0.4F, -0.2F} * r, at + Vec2{0.4F, 0.1F} * r) - 0.12F * r; },
                Hex(0x8A94A0));
    // Must come after the shackle, because it hides the ends of the legs: they reach 0.1 r below
    // the centre while the body starts 0.15 r above it, an overlap of 15 px at r = 60.
    c.Fill(
        c.whole(), [=](Vec2 p) { return sdf::RoundBox(p, at + Vec2{0.0F, 0.35F} * r, Vec2{0.65F, 0.5F} * r, 0.15F * r); },
        [=](Vec2 p) { return color::Mix(Hex(0xFFD860), Hex(0xD08A10), (p.y - at.y + 0.15F * r) / r); });
    c.FillCircle(at + Vec2{0.0F, 0.28F} * r, 0.13F * r, Hex(0x6A4008));
    c.StrokeLine(at + Vec2{0.0F, 0.3F} * r, at + Vec2{0.0F, 0.55F} * r, 0.1F * r, Hex(0x6A4008));
}

void Check(Canvas& c, Vec2 at, float r) {
    c.FillCircle(at, r, Hex(0x2A9A3A));
    c.FillCircle(at, 0.88F * r, Hex(0x4CD05A));
    const std::vector<Vec2> tick{at + Vec2{-0.45F, 0.0F} * r, at + Vec2{-0.12F, 0.35F} * r, at + Vec2{0.5F, -0.35F} * r};
    c.StrokePath(tick, 0.22F * r, Hex(0xFFFFFF));
}

void Symbols(ArtSheet& sheet) {
    const Vec2 mid{64.0F, 64.0F};
    Canvas gem(128, 128);
    Gem(gem, mid, 58.0F);
    sheet.Add("gem", gem, kIconPpu);
    // The full and the empty version use the same centre and radius, so one can replace the other
    // without a jump. The heart changes its drawing, the star just its two colours.
    for (bool filled : {true, false}) {
        Canvas heart(128, 128);
        Heart(heart, mid + Vec2{0.0F, 4.0F}, 60.0F, filled);
        sheet.Add(filled ? "heart" : "heart_empty", heart, kIconPpu);
        Canvas star(128, 128);
        if (filled)
            paint::Star(star, mid + Vec2{0.0F, 4.0F}, 60.0F, Hex(0xFFC21A), Hex(0xB86A00));
        else
            paint::Star(star, mid + Vec2{0.0F, 4.0F}, 60.0F, Hex(0x8E88A8), Hex(0x4E4868));
        sheet.Add(filled ? "star" : "star_empty", star, kIconPpu);
    }
    Canvas coin(128, 128);
    Coin(coin, mid, 60.0F);
    sheet.Add("coin", coin, kIconPpu);
    Canvas lock(128, 128);
    Lock(lock, mid, 60.0F);
    sheet.Add("lock", lock, kIconPpu);
    Canvas check(128, 128);
    Check(check, mid, 56.0F);
    sheet.Add("check", check, kIconPpu);
}

/// A round lamp per power-up: a brass frame, an empty glass, the fill disc separately.
void Lamps(ArtSheet& sheet) {
    const Vec2 mid{64.0F, 64.0F};
    for (Powerups p : art::kPowerups) {
        Canvas lamp(128, 128);
        lamp.FillCircle(mid + Vec2{0.0F, 3.0F}, 62.0F, Hex(0x2A1A40, 0.35F), 4.0F);
        lamp.Fill(
            lamp.whole(), [&](Vec2 q) { return sdf::Circle(q, mid, 60.0F); },
            [](Vec2 q) { return color::Mix(Hex(0xFFE6A0), Hex(0xB07820), q.y / 128.0F); });
        // The glass has the same centre and 50 px radius as the fill disc below, so the two
        // pictures line up when laid on the same point. Change the radius in both, and in the
        // gloss. The symbol belongs to this picture and is not repeated on the fill.
        lamp.FillCircle(mid, 50.0F, Hex(0x3A3050, 0.85F));
        paint::PowerupSymbol(lamp, p, mid, 34.0F);
        paint::Gloss(lamp, mid, 50.0F, 0.5F);
        sheet.Add(art::LampName(p), lamp, kIconPpu);

        Canvas fill(128, 128);
        paint::Body(fill, mid, 50.0F, paint::PowerupColor(p));
        sheet.Add(art::LampFillName(p), fill, kIconPpu);
    }
}

void BoostIcons(ArtSheet& sheet) {
    const Vec2 mid{64.0F, 64.0F};
    // Shared background of the three icons, so it has to be called before anything else is drawn
    // on a canvas. The tone is lightest at the top, and a faint white patch over the upper part
    // adds a shine.
    auto frame = [&](Canvas& c, Color tone) {
        c.FillRoundRect({4.0F, 6.0F}, {124.0F, 126.0F}, 26.0F, Hex(0x2A1A40, 0.4F), 3.0F);
        c.Fill(
            c.whole(), [](Vec2 q) { return sdf::RoundBox(q, {64.0F, 62.0F}, {58.0F, 58.0F}, 24.0F); },
            [tone](Vec2 q) { return color::Mix(color::Lighten(tone, 0.4F), tone, q.y / 128.0F); });
        c.FillSolid(c.whole(), [](Vec2 q) { return sdf::RoundBox(q, {64.0F, 30.0F}, {50.0F, 22.0F}, 20.0F); },
                    Hex(0xFFFFFF, 0.18F), 4.0F);
    };
    // A third bubble joins the launcher queue.
    Canvas extra(128, 128);
    frame(extra, Hex(0x4A7AE0));
    // Neighbouring centres are about 31 px apart but the radii add up to 38, so the bubbles
    // overlap: red covers part of green, and yellow part of red.
    paint::Bubble(extra, {34.0F, 78.0F}, 18.0F, paint::BubbleColor(ItemColor::GREEN));
    paint::Bubble(extra, {64.0F, 70.0F}, 20.0F, paint::BubbleColor(ItemColor::RED));
    paint::Bubble(extra, {94.0F, 78.0F}, 18.0F, paint::BubbleColor(ItemColor::YELLOW));
    extra.FillSolid(extra.whole(), [](Vec2 q) { return sdf::Arc(q, {64.0F, 70.0F}, 42.0F, -0.85F * kPi, -0.15F * kPi) - 3.5F; },
                    Hex(0xFFFFFF));
    extra.FillPolygon({{94.0F, 28.0F}, {104.0F, 46.0F}, {84.0F, 44.0F}}, Hex(0xFFFFFF));
    // The position in kBoostIcons decides the name: 0 is this picture, 1 the colour wheel, 2 the
    // aiming line. Reordering that array would swap the pictures.
    sheet.Add(std::string(art::kBoostIcons[0]), extra, kIconPpu);

    // The next shot matches any colour.
    Canvas colour(128, 128);
    frame(colour, Hex(0xB050D0));
    colour.Fill(
        colour.whole(), [&](Vec2 q) { return sdf::Circle(q, mid, 36.0F); },
        [&](Vec2 q) {
            const Vec2 d = q - mid;
            // Turns the angle into a position from 0 to 6 around the wheel. Pointing right gives
            // atan2 = 0 and u = 3, which is pure colour 3; straight down gives u = 4.5, halfway
            // between colours 4 and 5. At the angle pi, u reaches 6, and the remainder brings it
            // back to 0. The same wrap on i + 1 blends the last colour into the first without a
            // seam.
            const float u = (std::atan2(d.y, d.x) + kPi) / (2.0F * kPi) * 6.0F;
            const int i = static_cast<int>(u) % 6;
            return color::Mix(paint::BubbleColor(art::kColors[static_cast<std::size_t>(i)]),
                              paint::BubbleColor(art::kColors[static_cast<std::size_t>((i + 1) % 6)]), u - std::floor(u));
        });
    paint::Gloss(colour, mid, 36.0F);
    sheet.Add(std::string(art::kBoostIcons[1]), colour, kIconPpu);

    // A long aiming line.
    Canvas aim(128, 128);
    frame(aim, Hex(0x30A870));
    // Six dots climb from (34, 100) to (94, 35), shrinking from 5 to 3.5 px, and end almost at the
    // centre of the crosshair at (96, 36).
    for (int i = 0; i < 6; ++i) {
        const Vec2 at = Vec2{34.0F, 100.0F} + Vec2{12.0F, -13.0F} * static_cast<float>(i);
        aim.FillCircle(at, 5.0F - 0.3F * static_cast<float>(i), Hex(0xFFFFFF));
    }
    aim.StrokeCircle({96.0F, 36.0F}, 16.0F, 4.0F, Hex(0xFFFFFF));
    // The four ticks run from 12 to 22 px from the crosshair's centre, so they cross the ring at
    // 16 px.
    aim.StrokeLine({96.0F, 14.0F}, {96.0F, 24.0F}, 4.0F, Hex(0xFFFFFF));
    aim.StrokeLine({96.0F, 48.0F}, {96.0F, 58.0F}, 4.0F, Hex(0xFFFFFF));
    aim.StrokeLine({74.0F, 36.0F}, {84.0F, 36.0F}, 4.0F, Hex(0xFFFFFF));
    aim.StrokeLine({108.0F, 36.0F}, {118.0F, 36.0F}, 4.0F, Hex(0xFFFFFF));
    sheet.Add(std::string(art::kBoostIcons[2]), aim, kIconPpu);
}

/// The launcher: a round cradle the bubble sits in, and the arrow that turns with the aim.
void Launcher(ArtSheet& sheet) {
    Canvas base(192, 160);
    const Vec2 c{96.0F, 70.0F};
    base.FillSolid(base.whole(), [](Vec2 q) { return sdf::Ellipse(q, {96.0F, 140.0F}, {80.0F, 16.0F}); }, Hex(0x1A1030, 0.35F), 6.0F);
    base.Fill(
        base.whole(),
        [&](Vec2 q) {
            // The absolute value turns the circle into a ring from 48 to 72 px. Taking the max
            // with `lower`, which is negative below y = 60, keeps just the lower part and leaves
            // the cradle open at the top. The min at the end joins cradle, stand and neck into one
            // shape under one gradient.
            const float ring = std::abs(sdf::Circle(q, c, 60.0F)) - 12.0F;
            const float lower = -(q.y - (c.y - 10.0F));
            const float cradle = std::max(ring, lower);
            const float stand = sdf::RoundBox(q, {96.0F, 132.0F}, {44.0F, 14.0F}, 10.0F);
            const float neck = sdf::RoundBox(q, {96.0F, 122.0F}, {16.0F, 16.0F}, 4.0F);
            return std::min({cradle, stand, neck});
        },
        [](Vec2 q) { return color::Ramp({Hex(0x9AD0FF), Hex(0x3A78D0), Hex(0x21417A)}, (q.y - 40.0F) / 110.0F); });
    base.FillSolid(base.whole(),
                   [&](Vec2 q) { return sdf::Arc(q, c, 60.0F, 0.1F * kPi, 0.9F * kPi) - 3.0F; }, Hex(0xD8EEFF, 0.7F));
    for (float side : {-1.0F, 1.0F}) base.FillCircle(c + Vec2{side * 60.0F, -8.0F}, 10.0F, Hex(0xFFD040));
    // The cradle's centre lies at y = 70, which is 160 - 70 = 90 px up from the bottom edge, hence
    // 90/160. Moving c or resizing the canvas means working this out again.
    sheet.Add("launcher", base, art::kBubblePixelsPerUnit, {0.5F, 90.0F / 160.0F});

    Canvas arrow(48, 160);
    arrow.FillPolygon({{24.0F, 2.0F}, {44.0F, 36.0F}, {32.0F, 36.0F}, {32.0F, 150.0F}, {16.0F, 150.0F}, {16.0F, 36.0F}, {4.0F, 36.0F}},
                      Hex(0xFFFFFF, 0.85F));
    // The pair names the middle of the bottom edge, 10 px below the arrow's tail, while the tip
    // points up.
    sheet.Add("launcher_arrow", arrow, art::kBubblePixelsPerUnit, {0.5F, 0.0F});
}

}  // namespace

// No painter reads what another has added, so these calls do not depend on their order.
void MakeItemArt(ArtSheet& sheet) {
    Pots(sheet);
    Symbols(sheet);
    Lamps(sheet);
    BoostIcons(sheet);
    Launcher(sheet);
}

}  // namespace bobblimo
