/*
 * Paints the reward popup's and the calendar's pictures from signed-distance shapes and hands them
 * to the art sheet by name. MakeMonetisationArt is the way in: it picks names and colours, and the
 * helpers above it paint on canvases of their own. Later shapes cover earlier ones, so the helpers
 * work from back to front: glow or shadow first, then bodies, then highlights. Coordinates are
 * canvas pixels with y pointing down.
 */
#include "game/content/MonetisationArt.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "game/content/ColorOps.hpp"
#include "game/content/InterfaceArt.hpp"
#include "game/content/Sdf.hpp"

namespace bobblimo {

using color::Hex;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// The popup's title ribbon, as wide as the panels' own header.
void Ribbon(ArtSheet& sheet, const std::string& name, Color top, Color bottom, Color border) {
    Canvas c(470, 100);
    c.FillRoundRect({6.0F, 10.0F}, {464.0F, 98.0F}, 34.0F, Hex(0x1A1030, 0.35F), 6.0F);
    // The face painted next spans x 12 to 458 and y 12 to 82, so this box shows around it as a
    // rim: 8 px at the top and sides, 10 px at the bottom.
    c.FillRoundRect({4.0F, 4.0F}, {466.0F, 92.0F}, 34.0F, border);
    c.Fill(
        c.whole(), [](Vec2 p) { return sdf::RoundBox(p, {235.0F, 47.0F}, {223.0F, 35.0F}, 28.0F); },
        [=](Vec2 p) { return color::Mix(top, bottom, (p.y - 12.0F) / 70.0F); });
    for (int i = 0; i < 5; ++i) {
        // The stars stand 87.5 px apart from x 60 to 410, which puts the middle one at 235, the
        // ribbon's centre.
        const Vec2 at{60.0F + 87.5F * static_cast<float>(i), 48.0F};
        c.FillSolid(c.whole(), [at](Vec2 p) { return sdf::Polygon(p, sdf::StarPoints(at, 11.0F, 5.0F)); },
                    Hex(0xFFFFFF, 0.3F));
    }
    c.StrokeLine({40.0F, 20.0F}, {430.0F, 20.0F}, 3.0F, Hex(0xFFFFFF, 0.35F));
    sheet.Add(name, c, kUiPpu);
}

/// A burst of light behind the prize, fading out at its rim.
void Rays(ArtSheet& sheet, const std::string& name, Color tone) {
    constexpr int kSize = 256;
    constexpr float kMid = kSize / 2.0F;
    Canvas c(kSize, kSize);
    c.Paint(c.whole(), [=](Vec2 p) {
        const Vec2 d = p - Vec2{kMid, kMid};
        const float r = d.Length() / kMid;
        // Past the rim the squared fade would grow again, to about 0.17 in the corners, so pixels
        // outside the circle are cleared here.
        if (r >= 1.0F) return Color{0.0F, 0.0F, 0.0F, 0.0F};
        const float a = std::atan2(d.y, d.x);
        // The cosine peaks twelve times round the circle: twelve bright rays, 30 degrees apart and
        // about 13 degrees wide, with dimmer light between them.
        const float ray = std::cos(a * 12.0F) > 0.2F ? 1.0F : 0.35F;
        // Halfway out, r = 0.5 gives a fade of 0.25, so alpha is about 0.21 in a ray and 0.07
        // between rays.
        const float fade = (1.0F - r) * (1.0F - r);
        return color::WithAlpha(color::Lighten(tone, 0.3F * (1.0F - r)), 0.85F * ray * fade);
    });
    c.Glow({kMid, kMid}, kMid * 0.55F, Hex(0xFFFFFF, 0.6F));
    sheet.Add(name, c, kUiPpu);
}

/// White icons on clear ground, to sit on round buttons, with the same soft shadow as the others.
void Icons(ArtSheet& sheet) {
    const Color w = Hex(0xFFFFFF);
    const Color shadow = Hex(0x1A1030, 0.35F);
    const Vec2 m{64.0F, 64.0F};
    // Runs one drawing twice, first 4 px lower in the shadow colour, then in white on top. A
    // drawing must take its positions from `at` and its opacity from `col`, or its shadow would
    // not match.
    auto add = [&](const std::string& name, auto draw) {
        Canvas c(128, 128);
        draw(c, m + Vec2{0.0F, 4.0F}, shadow);
        draw(c, m, w);
        sheet.Add(name, c, kUiPpu);
    };
    add("icon_video", [](Canvas& c, Vec2 at, Color col) {
        c.FillRoundRect(at + Vec2{-44.0F, -28.0F}, at + Vec2{16.0F, 28.0F}, 10.0F, col);
        c.FillPolygon({at + Vec2{20.0F, -6.0F}, at + Vec2{46.0F, -24.0F}, at + Vec2{46.0F, 24.0F}, at + Vec2{20.0F, 6.0F}},
                      col);
    });
    add("icon_calendar", [](Canvas& c, Vec2 at, Color col) {
        c.FillRoundRect(at + Vec2{-40.0F, -30.0F}, at + Vec2{40.0F, 40.0F}, 10.0F, col);
        c.StrokeLine(at + Vec2{-20.0F, -42.0F}, at + Vec2{-20.0F, -24.0F}, 10.0F, col);
        c.StrokeLine(at + Vec2{20.0F, -42.0F}, at + Vec2{20.0F, -24.0F}, 10.0F, col);
        // The grid of days punched out of the page.
        for (int row = 0; row < 2; ++row)
            for (int col3 = 0; col3 < 3; ++col3) {
                const Vec2 cell = at + Vec2{-22.0F + 22.0F * static_cast<float>(col3), -2.0F + 22.0F * static_cast<float>(row)};
                // The days are painted blue over the page, with the alpha of the current pass so
                // that they stay faint in the shadow. Cells 14 px wide at a 22 px step leave 8 px
                // between them.
                c.FillRoundRect(cell - Vec2{7.0F, 7.0F}, cell + Vec2{7.0F, 7.0F}, 3.0F, Hex(0x3A66C8, col.a));
            }
    });
    add("icon_gift", [](Canvas& c, Vec2 at, Color col) {
        c.FillRoundRect(at + Vec2{-38.0F, -12.0F}, at + Vec2{38.0F, 40.0F}, 6.0F, col);
        c.FillRoundRect(at + Vec2{-44.0F, -26.0F}, at + Vec2{44.0F, -8.0F}, 6.0F, col);
        c.FillSolid(c.whole(), [at](Vec2 p) { return sdf::Ellipse(p, at + Vec2{-16.0F, -34.0F}, {16.0F, 9.0F}, 25.0F); }, col);
        c.FillSolid(c.whole(), [at](Vec2 p) { return sdf::Ellipse(p, at + Vec2{16.0F, -34.0F}, {16.0F, 9.0F}, -25.0F); }, col);
    });
}

/// A day of the calendar: a rounded card with a darker band at the top for the day's name.
void DayCard(ArtSheet& sheet, const std::string& name, Color face, Color band, Color border, bool glow) {
    constexpr float kW = 180.0F;
    constexpr float kH = 220.0F;
    Canvas c(static_cast<int>(kW), static_cast<int>(kH));
    // Painted first, so the card covers its middle and the light shows in the margin around the
    // border.
    if (glow) c.Glow({kW / 2.0F, kH / 2.0F}, 120.0F, Hex(0xFFF2A0, 0.9F));
    c.FillRoundRect({10.0F, 14.0F}, {kW - 8.0F, kH - 4.0F}, 22.0F, Hex(0x1A1030, 0.3F), 5.0F);
    c.FillRoundRect({8.0F, 8.0F}, {kW - 8.0F, kH - 10.0F}, 22.0F, border);
    c.Fill(
        c.whole(), [](Vec2 p) { return sdf::RoundBox(p, {kW / 2.0F, kH / 2.0F - 1.0F}, {kW / 2.0F - 16.0F, kH / 2.0F - 17.0F}, 16.0F); },
        [=](Vec2 p) { return color::Mix(color::Lighten(face, 0.25F), face, p.y / kH); });
    // The larger of two distances is the overlap of their shapes: here the face's box, cut off
    // below y 62. The band keeps the face's rounded top corners and gets a straight lower edge.
    // The box has to match the face's above, or the band would leave its outline.
    c.Fill(
        c.whole(), [](Vec2 p) { return std::max(sdf::RoundBox(p, {kW / 2.0F, kH / 2.0F - 1.0F}, {kW / 2.0F - 16.0F, kH / 2.0F - 17.0F}, 16.0F), p.y - 62.0F); },
        [=](Vec2) { return band; });
    c.StrokeLine({30.0F, 24.0F}, {kW - 30.0F, 24.0F}, 3.0F, Hex(0xFFFFFF, 0.4F));
    sheet.Add(name, c, kUiPpu);
}

/// The timed prize: a wrapped box with a ribbon and a bow.
void GiftBox(ArtSheet& sheet) {
    Canvas c(256, 256);
    const Color box = Hex(0xE8457A);
    const Color ribbon = Hex(0xFFD447);
    c.Glow({128.0F, 140.0F}, 128.0F, Hex(0xFFF0B0, 0.55F));
    c.FillRoundRect({46.0F, 104.0F}, {214.0F, 236.0F}, 16.0F, Hex(0x1A1030, 0.3F), 6.0F);
    c.Fill(
        c.whole(), [](Vec2 p) { return sdf::RoundBox(p, {128.0F, 166.0F}, {78.0F, 62.0F}, 12.0F); },
        [=](Vec2 p) { return color::Mix(color::Lighten(box, 0.2F), color::Darken(box, 0.2F), (p.y - 104.0F) / 130.0F); });
    // The lid covers y 74 to 118 while the box starts at 104, so it overlaps the box by 14 px and
    // also sticks out 14 px on each side.
    c.Fill(
        c.whole(), [](Vec2 p) { return sdf::RoundBox(p, {128.0F, 96.0F}, {92.0F, 22.0F}, 10.0F); },
        [=](Vec2 p) { return color::Mix(color::Lighten(box, 0.35F), box, (p.y - 74.0F) / 44.0F); });
    c.FillRoundRect({114.0F, 74.0F}, {142.0F, 228.0F}, 4.0F, ribbon);
    c.FillSolid(c.whole(), [](Vec2 p) { return sdf::Ellipse(p, {96.0F, 58.0F}, {34.0F, 18.0F}, 28.0F); }, ribbon);
    c.FillSolid(c.whole(), [](Vec2 p) { return sdf::Ellipse(p, {160.0F, 58.0F}, {34.0F, 18.0F}, -28.0F); }, ribbon);
    // The knot comes after the loops and the ribbon because it hides where they meet.
    c.FillCircle({128.0F, 70.0F}, 14.0F, color::Darken(ribbon, 0.15F));
    c.FillSolid(c.whole(), [](Vec2 p) { return sdf::Ellipse(p, {84.0F, 140.0F}, {12.0F, 30.0F}, -10.0F); }, Hex(0xFFFFFF, 0.25F));
    for (int i = 0; i < 4; ++i) {
        const float a = kPi * (0.15F + 0.23F * static_cast<float>(i));
        // The angles run from 27 to about 151 degrees, and subtracting the sine moves up the
        // screen: the sparkles arch over the box from about (30, 75) on the left to (224, 72) on
        // the right.
        const Vec2 at{128.0F - 110.0F * std::cos(a), 120.0F - 100.0F * std::sin(a)};
        c.FillSolid(c.whole(), [at](Vec2 p) { return sdf::Polygon(p, sdf::StarPoints(at, 10.0F, 4.0F, 4)); }, Hex(0xFFFFFF, 0.85F));
    }
    sheet.Add("gift_box", c, kUiPpu);
}

}  // namespace

// The names given here have to match art::kMonetisationPictures in the header, so a picture added
// or renamed needs a change in both places.
void MakeMonetisationArt(ArtSheet& sheet) {
    Ribbon(sheet, "reward_ribbon_gems", Hex(0x5AD2F4), Hex(0x2A86D8), Hex(0x174A8A));
    Ribbon(sheet, "reward_ribbon_life", Hex(0xFF8AA8), Hex(0xE23C6A), Hex(0x8A1838));
    Rays(sheet, "reward_rays_gems", Hex(0x7FE0FF));
    Rays(sheet, "reward_rays_life", Hex(0xFFB0C4));
    Icons(sheet);
    DayCard(sheet, "calendar_day", Hex(0xFFF4DA), Hex(0xF4A640), Hex(0x8A5A1E), false);
    DayCard(sheet, "calendar_day_today", Hex(0xFFF7B0), Hex(0x3FC46A), Hex(0x1E7A3A), true);
    DayCard(sheet, "calendar_day_done", Hex(0xD8E8D0), Hex(0x8AB87E), Hex(0x4E7044), false);
    GiftBox(sheet);
}

}  // namespace bobblimo
