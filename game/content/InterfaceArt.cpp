/*
 * Draws the panels, buttons, bars, icons, map nodes and level display of the interface. The
 * helpers paint from back to front on canvases of fixed size, with shadow or dark base first, then
 * the face, then the highlight, and add the result to the shared sheet under a name. Faces are
 * given as a distance function for the outline and a colour function for the pixel. Since y runs
 * downward, a blend along p.y goes from the top colour to the bottom one.
 */
#include "game/content/InterfaceArt.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/content/BubblePainter.hpp"
#include "game/content/ColorOps.hpp"
#include "game/content/Sdf.hpp"

namespace bobblimo {

using color::Hex;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// In the menus' 900 × 1100 proportions, so the corners keep their round when shown at that size.
void Panel(ArtSheet& sheet, const std::string& name, Color top, Color bottom, Color border) {
    // 360 × 440 is 900 × 1100 scaled by 0.4; another ratio would squash the corners when the panel
    // is shown.
    constexpr float kW = 360.0F;
    constexpr float kH = 440.0F;
    Canvas c(static_cast<int>(kW), static_cast<int>(kH));
    c.FillRoundRect({6.0F, 10.0F}, {kW - 6.0F, kH - 2.0F}, 34.0F, Hex(0x1A1030, 0.35F), 6.0F);
    c.FillRoundRect({4.0F, 4.0F}, {kW - 4.0F, kH - 8.0F}, 34.0F, border);
    // The face covers x 12 to 348 and y 10 to 426, inside a border of 4 to 356 and 4 to 432. That
    // leaves a rim of 8 pixels at the sides and 6 above and below, and the smaller corner radius
    // follows the border's curve.
    c.Fill(
        c.whole(), [](Vec2 p) { return sdf::RoundBox(p, {kW / 2.0F, kH / 2.0F - 2.0F}, {kW / 2.0F - 12.0F, kH / 2.0F - 12.0F}, 28.0F); },
        [=](Vec2 p) { return color::Mix(top, bottom, (p.y - 10.0F) / (kH - 20.0F)); });
    c.StrokeLine({36.0F, 16.0F}, {kW - 36.0F, 16.0F}, 3.0F, Hex(0xFFFFFF, 0.35F));
    sheet.Add(name, c, kUiPpu);
}

/// As wide as the menus' usual 420 × 120 buttons, so the rounded ends are not stretched.
void Button(ArtSheet& sheet, const std::string& name, Color tone) {
    constexpr float kW = 336.0F;
    // Being constexpr, this can be used in the lambdas below without a capture.
    constexpr float kMid = kW / 2.0F;
    Canvas c(static_cast<int>(kW), 96);
    // The dark base reaches down to y = 94 and the face ends at 86, so 8 pixels of it stay visible
    // below and give the button its thickness.
    const Color dark = color::Darken(tone, 0.45F);
    c.FillRoundRect({4.0F, 10.0F}, {kW - 4.0F, 94.0F}, 30.0F, dark);
    // The blend starts lightened at y = 6 and reaches the plain tone at y = 76. Mix clamps its
    // factor, so the last ten rows of the face keep that tone.
    c.Fill(
        c.whole(), [](Vec2 p) { return sdf::RoundBox(p, {kMid, 46.0F}, {kMid - 6.0F, 40.0F}, 28.0F); },
        [=](Vec2 p) { return color::Mix(color::Lighten(tone, 0.35F), tone, (p.y - 6.0F) / 70.0F); });
    c.FillSolid(c.whole(), [](Vec2 p) { return sdf::RoundBox(p, {kMid, 26.0F}, {kMid - 18.0F, 14.0F}, 14.0F); },
                Hex(0xFFFFFF, 0.28F), 3.0F);
    sheet.Add(name, c, kUiPpu);
}

/// The title ribbon across a panel's top, about 700 × 150 reference pixels.
void Header(ArtSheet& sheet, const std::string& name, Color top, Color bottom, Color border) {
    Canvas c(470, 100);
    c.FillRoundRect({6.0F, 10.0F}, {464.0F, 98.0F}, 34.0F, Hex(0x1A1030, 0.35F), 6.0F);
    c.FillRoundRect({4.0F, 4.0F}, {466.0F, 92.0F}, 34.0F, border);
    // The face runs from y = 12 to 82, so the factor goes exactly from 0 to 1 over its 70 rows.
    // Moving the box means changing both numbers of the blend.
    c.Fill(
        c.whole(), [](Vec2 p) { return sdf::RoundBox(p, {235.0F, 47.0F}, {223.0F, 35.0F}, 28.0F); },
        [=](Vec2 p) { return color::Mix(top, bottom, (p.y - 12.0F) / 70.0F); });
    c.StrokeLine({40.0F, 20.0F}, {430.0F, 20.0F}, 3.0F, Hex(0xFFFFFF, 0.35F));
    sheet.Add(name, c, kUiPpu);
}

void RoundButton(ArtSheet& sheet, const std::string& name, Color tone) {
    Canvas c(128, 128);
    // The base circle ends at y = 128, the canvas edge, and the face at 118; the 10 pixels between
    // them show as a dark crescent underneath.
    c.FillCircle({64.0F, 68.0F}, 60.0F, color::Darken(tone, 0.45F));
    c.Fill(
        c.whole(), [](Vec2 p) { return sdf::Circle(p, {64.0F, 60.0F}, 58.0F); },
        [=](Vec2 p) { return color::Mix(color::Lighten(tone, 0.4F), tone, p.y / 110.0F); });
    c.FillSolid(c.whole(), [](Vec2 p) { return sdf::Ellipse(p, {64.0F, 30.0F}, {40.0F, 18.0F}); }, Hex(0xFFFFFF, 0.25F), 3.0F);
    sheet.Add(name, c, kUiPpu);
}

void Bars(ArtSheet& sheet) {
    Canvas back(160, 48);
    back.FillRoundRect({2.0F, 2.0F}, {158.0F, 46.0F}, 22.0F, Hex(0x2A1A40, 0.8F));
    back.FillRoundRect({6.0F, 6.0F}, {154.0F, 42.0F}, 18.0F, Hex(0x4A3A68));
    sheet.Add("bar_back", back, kUiPpu);
    Canvas fill(160, 48);
    // The fill covers x 6 to 154 and y 6 to 42, the same area as the inner part of bar_back, so
    // the two pictures line up when laid over each other. With three stops the middle green falls
    // at y = 24, where the ramp's factor is 0.5.
    fill.Fill(
        fill.whole(), [](Vec2 p) { return sdf::RoundBox(p, {80.0F, 24.0F}, {74.0F, 18.0F}, 18.0F); },
        [](Vec2 p) { return color::Ramp({Hex(0xC8FF8A), Hex(0x5AD03A), Hex(0x2E9A2A)}, (p.y - 6.0F) / 36.0F); });
    fill.FillRoundRect({20.0F, 11.0F}, {140.0F, 19.0F}, 4.0F, Hex(0xFFFFFF, 0.4F));
    sheet.Add("bar_fill", fill, kUiPpu);
    Canvas knob(64, 64);
    knob.FillCircle({32.0F, 34.0F}, 28.0F, Hex(0x2A1A40, 0.4F), 3.0F);
    knob.Fill(
        knob.whole(), [](Vec2 p) { return sdf::Circle(p, {32.0F, 31.0F}, 26.0F); },
        [](Vec2 p) { return color::Mix(Hex(0xFFFFFF), Hex(0xC8CCE0), p.y / 60.0F); });
    sheet.Add("slider_knob", knob, kUiPpu);
}

/// White icons on clear ground, to sit on buttons.
void Icons(ArtSheet& sheet) {
    const Color w = Hex(0xFFFFFF);
    const Color shadow = Hex(0x1A1030, 0.35F);
    const Vec2 m{64.0F, 64.0F};
    // Runs each drawing twice, first 4 pixels lower in the shadow colour and then in white. A
    // drawing must therefore take its place from `at` and its colour from `col`; a fixed point or
    // colour would spoil the shadow.
    auto add = [&](const std::string& name, auto draw) {
        Canvas c(128, 128);
        draw(c, m + Vec2{0.0F, 4.0F}, shadow);
        draw(c, m, w);
        sheet.Add(name, c, kUiPpu);
    };
    add("icon_close", [](Canvas& c, Vec2 at, Color col) {
        c.StrokeLine(at + Vec2{-30.0F, -30.0F}, at + Vec2{30.0F, 30.0F}, 16.0F, col);
        c.StrokeLine(at + Vec2{30.0F, -30.0F}, at + Vec2{-30.0F, 30.0F}, 16.0F, col);
    });
    add("icon_plus", [](Canvas& c, Vec2 at, Color col) {
        c.StrokeLine(at + Vec2{0.0F, -36.0F}, at + Vec2{0.0F, 36.0F}, 18.0F, col);
        c.StrokeLine(at + Vec2{-36.0F, 0.0F}, at + Vec2{36.0F, 0.0F}, 18.0F, col);
    });
    add("icon_play", [](Canvas& c, Vec2 at, Color col) {
        // Taking 5 off the distance grows the triangle by 5 pixels all round and rounds its
        // corners.
        c.FillSolid(c.whole(), [at](Vec2 p) { return sdf::Polygon(p, {at + Vec2{-26.0F, -38.0F}, at + Vec2{38.0F, 0.0F}, at + Vec2{-26.0F, 38.0F}}) - 5.0F; }, col);
    });
    add("icon_pause", [](Canvas& c, Vec2 at, Color col) {
        c.FillRoundRect(at + Vec2{-34.0F, -38.0F}, at + Vec2{-8.0F, 38.0F}, 6.0F, col);
        c.FillRoundRect(at + Vec2{8.0F, -38.0F}, at + Vec2{34.0F, 38.0F}, 6.0F, col);
    });
    add("icon_settings", [](Canvas& c, Vec2 at, Color col) {
        c.FillSolid(c.whole(), [at](Vec2 p) {
            const Vec2 d = p - at;
            const float a = std::atan2(d.y, d.x);
            // The outer radius swings between 32 and 48, eight times per turn. Multiplying the
            // cosine by 3 before clamping flattens the tops and gaps and steepens the flanks: at
            // angle 0 the clamp gives 1 and a radius of 48, at 22.5 degrees it gives -1 and 32.
            // The max below also cuts out a hole of radius 16.
            const float teeth = 40.0F + 8.0F * std::clamp(3.0F * std::cos(8.0F * a), -1.0F, 1.0F);
            return std::max(d.Length() - teeth, 16.0F - d.Length());
        }, col);
    });
    auto speaker = [](Canvas& c, Vec2 at, Color col) {
        c.FillPolygon({at + Vec2{-40.0F, -14.0F}, at + Vec2{-22.0F, -14.0F}, at + Vec2{0.0F, -36.0F}, at + Vec2{0.0F, 36.0F},
                       at + Vec2{-22.0F, 14.0F}, at + Vec2{-40.0F, 14.0F}},
                      col);
    };
    auto waves = [](Canvas& c, Vec2 at, Color col) {
        // Two arcs, each reaching 54 degrees to either side of the rightward axis; the 5 taken off
        // the distance gives the thin arc its thickness.
        for (float r : {20.0F, 36.0F})
            c.FillSolid(c.whole(), [=](Vec2 p) { return sdf::Arc(p, at + Vec2{2.0F, 0.0F}, r, -0.3F * kPi, 0.3F * kPi) - 5.0F; }, col);
    };
    // A single diagonal stroke, shared by the two switched-off icons and drawn last so that it
    // lies on top.
    auto cross = [](Canvas& c, Vec2 at, Color col) {
        c.StrokeLine(at + Vec2{-44.0F, -44.0F}, at + Vec2{44.0F, 44.0F}, 11.0F, col);
    };
    add("icon_sound", [&](Canvas& c, Vec2 at, Color col) { speaker(c, at, col); waves(c, at, col); });
    add("icon_sound_off", [&](Canvas& c, Vec2 at, Color col) { speaker(c, at, col); waves(c, at, col); cross(c, at, col); });
    auto note = [](Canvas& c, Vec2 at, Color col) {
        c.FillSolid(c.whole(), [at](Vec2 p) { return sdf::Ellipse(p, at + Vec2{-22.0F, 26.0F}, {16.0F, 12.0F}, -20.0F); }, col);
        c.FillSolid(c.whole(), [at](Vec2 p) { return sdf::Ellipse(p, at + Vec2{26.0F, 18.0F}, {16.0F, 12.0F}, -20.0F); }, col);
        // The stems stand near the right edge of their heads: the left head spans x -38 to -6
        // before its tilt, and its stem is at -8.
        c.StrokeLine(at + Vec2{-8.0F, 24.0F}, at + Vec2{-8.0F, -32.0F}, 7.0F, col);
        c.StrokeLine(at + Vec2{40.0F, 16.0F}, at + Vec2{40.0F, -40.0F}, 7.0F, col);
        c.StrokeLine(at + Vec2{-8.0F, -32.0F}, at + Vec2{40.0F, -40.0F}, 12.0F, col);
    };
    add("icon_music", note);
    add("icon_music_off", [&](Canvas& c, Vec2 at, Color col) { note(c, at, col); cross(c, at, col); });
    add("icon_back", [](Canvas& c, Vec2 at, Color col) {
        c.StrokeLine(at + Vec2{-30.0F, 0.0F}, at + Vec2{34.0F, 0.0F}, 16.0F, col);
        c.StrokePath({at + Vec2{-4.0F, -28.0F}, at + Vec2{-32.0F, 0.0F}, at + Vec2{-4.0F, 28.0F}}, 16.0F, col);
    });
    add("icon_home", [](Canvas& c, Vec2 at, Color col) {
        c.FillSolid(c.whole(), [at](Vec2 p) { return sdf::Polygon(p, {at + Vec2{0.0F, -42.0F}, at + Vec2{44.0F, -4.0F}, at + Vec2{-44.0F, -4.0F}}) - 3.0F; }, col);
        c.FillRoundRect(at + Vec2{-30.0F, -8.0F}, at + Vec2{30.0F, 38.0F}, 4.0F, col);
    });
    add("icon_retry", [](Canvas& c, Vec2 at, Color col) {
        c.FillSolid(c.whole(), [at](Vec2 p) { return sdf::Arc(p, at, 30.0F, -0.35F * kPi, 1.45F * kPi) - 7.5F; }, col);
        // The arrowhead sits where the arc begins, at -63 degrees on the radius of 30, about 14
        // right of and 27 above the centre. The arc covers 324 degrees, and the open 36 leave room
        // for the head. A new start angle has to be changed in both places.
        const Vec2 tip = at + Vec2{std::cos(-0.35F * kPi), std::sin(-0.35F * kPi)} * 30.0F;
        c.FillPolygon({tip + Vec2{-16.0F, -14.0F}, tip + Vec2{18.0F, -6.0F}, tip + Vec2{2.0F, 22.0F}}, col);
    });
}

/// The map: the dotted path between levels and the level buttons.
void Map(ArtSheet& sheet) {
    Canvas dot(32, 32);
    dot.FillCircle({16.0F, 17.5F}, 12.0F, Hex(0x6A4A2A, 0.5F));
    dot.Fill(
        dot.whole(), [](Vec2 p) { return sdf::Circle(p, {16.0F, 16.0F}, 11.0F); },
        [](Vec2 p) { return color::Mix(Hex(0xFFFBEA), Hex(0xE8D2A0), p.y / 30.0F); });
    sheet.Add("map_path_dot", dot, kUiPpu);

    auto node = [&](const std::string& name, Color tone, bool locked, bool current) {
        Canvas c(128, 128);
        const Vec2 m{64.0F, 60.0F};
        // The glow goes down first so that the discs cover its middle and just the light around
        // the node remains.
        if (current) c.Glow(m, 64.0F, Hex(0xFFF0A0, 0.9F));
        c.FillCircle(m + Vec2{0.0F, 6.0F}, 48.0F, Hex(0x2A1A40, 0.4F), 3.0F);
        // The white disc is 6 pixels larger in radius than the coloured body, which leaves a white
        // ring around it.
        c.FillCircle(m, 48.0F, Hex(0xFFFFFF));
        paint::Body(c, m, 42.0F, tone);
        paint::Gloss(c, m, 42.0F, 0.8F);
        if (locked) {
            // The grey veil has the body's radius, so the white ring of a locked node stays
            // bright.
            c.FillCircle(m, 42.0F, Hex(0x202030, 0.25F));
            // A small padlock in the middle; the level number is not shown on locked nodes.
            c.FillSolid(c.whole(), [m](Vec2 p) { return sdf::Arc(p, m + Vec2{0.0F, -6.0F}, 12.0F, -kPi, 0.0F) - 4.0F; }, Hex(0xE8ECF4));
            // Its top edge lies at the height of the shackle's centre, so both ends of the half
            // circle run into it.
            c.FillRoundRect(m + Vec2{-18.0F, -6.0F}, m + Vec2{18.0F, 20.0F}, 5.0F, Hex(0xE8ECF4));
            c.FillCircle(m + Vec2{0.0F, 6.0F}, 4.0F, Hex(0x5A6070));
        }
        sheet.Add(name, c, kUiPpu);
    };
    // A done node's stars are star pictures under it: it may have earned one, two or three.
    node("level_node_open", Hex(0x2D9CF6), false, false);
    node("level_node_locked", Hex(0x8A90A0), true, false);
    node("level_node_current", Hex(0xFF8A1C), false, true);
    node("level_node_done", Hex(0x3DBE3A), false, false);
}

/// The level's top bar, its score markers and the goal icons beside the goal counter.
void Hud(ArtSheet& sheet) {
    // Flat along the screen's top edge, rounded below; drawn at half the reference width.
    Canvas bar(540, 120);
    // The box starts 60 pixels above the canvas, so its upper round corners are cut away and the
    // bar meets the screen edge flat. The face below does the same, from y = -66 to 110.
    bar.FillRoundRect({0.0F, -60.0F}, {540.0F, 118.0F}, 40.0F, Hex(0x1A1030, 0.45F), 4.0F);
    bar.Fill(
        bar.whole(), [](Vec2 p) { return sdf::RoundBox(p, {270.0F, 22.0F}, {268.0F, 88.0F}, 38.0F); },
        [](Vec2 p) { return color::Mix(Hex(0x5A4A9A), Hex(0x2E2458), p.y / 110.0F); });
    bar.StrokeLine({40.0F, 106.0F}, {500.0F, 106.0F}, 3.0F, Hex(0xFFFFFF, 0.18F));
    // Halving the pixels per unit doubles the shown size: these 540 pixels cover as much as 1080
    // would at kUiPpu.
    sheet.Add("hud_bar", bar, kUiPpu / 2.0F);

    Canvas marker(64, 64);
    paint::Star(marker, {32.0F, 33.0F}, 28.0F, Hex(0xFFD23A), Hex(0x9A5A00));
    sheet.Add("star_marker", marker, kUiPpu);

    const Vec2 m{64.0F, 66.0F};
    Canvas top(128, 128);
    paint::Bubble(top, m + Vec2{0.0F, 8.0F}, 44.0F, Hex(0x3A8AF0));
    top.FillPolygon({m + Vec2{0.0F, -54.0F}, m + Vec2{26.0F, -22.0F}, m + Vec2{-26.0F, -22.0F}}, Hex(0xFFFFFF));
    top.StrokeLine(m + Vec2{0.0F, -28.0F}, m + Vec2{0.0F, 20.0F}, 14.0F, Hex(0xFFFFFF));
    sheet.Add("target_top", top, kUiPpu);

    Canvas round(128, 128);
    // The two arcs cover 27 to 153 and 207 to 333 degrees, leaving gaps of 54 degrees at the left
    // and right of the bubble.
    round.FillSolid(round.whole(), [m](Vec2 p) { return sdf::Arc(p, m, 50.0F, 0.15F * kPi, 0.85F * kPi) - 6.0F; }, Hex(0xFFD23A));
    round.FillSolid(round.whole(), [m](Vec2 p) { return sdf::Arc(p, m, 50.0F, 1.15F * kPi, 1.85F * kPi) - 6.0F; }, Hex(0xFFD23A));
    paint::Bubble(round, m, 32.0F, Hex(0xE8403A));
    sheet.Add("target_round", round, kUiPpu);

    Canvas pets(128, 128);
    paint::Body(pets, m, 56.0F, Hex(0x9AD0FF), 0.55F);
    paint::CubFace(pets, m + Vec2{0.0F, 4.0F}, 44.0F);
    // Comes after the face so that the shine lies over it.
    paint::Gloss(pets, m, 56.0F, 0.8F);
    sheet.Add("target_pets", pets, kUiPpu);
}

}  // namespace

// The helpers share nothing but the sheet. The strings are the names under which the pictures are
// added, so renaming one here also affects whatever asks for it by name.
void MakeInterfaceArt(ArtSheet& sheet) {
    Panel(sheet, "panel", Hex(0xFFF6E4), Hex(0xF2DDB8), Hex(0x9A6A3A));
    Panel(sheet, "panel_dark", Hex(0x4A3A78), Hex(0x2E2450), Hex(0x1A1030));
    Header(sheet, "panel_header", Hex(0xFF9A4A), Hex(0xE0602A), Hex(0x8A3418));
    // One tone is enough for a button: its dark base and its light upper edge are worked out from
    // it.
    Button(sheet, "button_green", Hex(0x4CC83A));
    Button(sheet, "button_blue", Hex(0x3A8AF0));
    Button(sheet, "button_orange", Hex(0xFF9A1C));
    Button(sheet, "button_red", Hex(0xE8403A));
    Button(sheet, "button_grey", Hex(0x9AA0B0));
    RoundButton(sheet, "button_round_green", Hex(0x4CC83A));
    RoundButton(sheet, "button_round_blue", Hex(0x3A8AF0));
    RoundButton(sheet, "button_round_red", Hex(0xE8403A));
    // The moves badge: light, so its number reads in navy and, for the last moves, in red.
    RoundButton(sheet, "button_round_white", Hex(0xF4F2FA));
    Bars(sheet);
    Icons(sheet);
    Map(sheet);
    Hud(sheet);
}

}  // namespace bobblimo
