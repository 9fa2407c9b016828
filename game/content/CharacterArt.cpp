/*
 * Draws one character in several poses and adds each picture to the sheet under its own name.
 * MakeCharacterArt describes a pose as data, and Draw paints it back to front on a fresh canvas,
 * calling Arm for the limbs and Face last. Positions are fixed pixel values laid out for the
 * canvas size, so changing that size alone would not scale the figure.
 */
#include "game/content/CharacterArt.hpp"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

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
constexpr int kSize = 256;
constexpr float kPpu = 200.0F;

enum class Eyes { Open, Happy, Sad, Focused };
enum class Mouth { Smile, Grin, Frown, Oh };

// Filled by position in MakeCharacterArt, so the order of the fields matters. When holding is set,
// Draw uses fixed arm angles and ignores leftArm and rightArm.
struct Pose {
    float leftArm;   // degrees from straight down, positive swings outwards
    float rightArm;
    Eyes eyes;
    Mouth mouth;
    std::optional<ItemColor> holding;
    float bob = 0.0F;  // body lift in pixels
};

const Color kFur = Hex(0x39B8E0);
const Color kFurDark = Hex(0x1F7FB0);
const Color kBelly = Hex(0xFFF3DA);
const Color kInk = Hex(0x2A1A30);

void Arm(Canvas& c, Vec2 shoulder, float degrees, float side) {
    const float a = degrees * engine::math::kDegToRad;
    // With y pointing down, 0 degrees hangs straight down, 90 points sideways and 180 up. At 150
    // degrees and side -1 the hand lies 26 pixels left of the shoulder and 45 above it.
    const Vec2 hand = shoulder + Vec2{side * std::sin(a), std::cos(a)} * 52.0F;
    c.StrokeLine(shoulder, hand, 24.0F, kFurDark);
    // Six pixels narrower than the dark line beneath, which leaves an outline of 3 pixels on each
    // side.
    c.StrokeLine(shoulder, hand, 18.0F, kFur);
    c.FillCircle(hand, 13.0F, kFurDark);
    c.FillCircle(hand + Vec2{-1.0F, -1.0F}, 10.0F, color::Lighten(kFur, 0.2F));
}

void Face(Canvas& c, Vec2 head, const Pose& pose) {
    for (float side : {-1.0F, 1.0F}) {
        const Vec2 eye = head + Vec2{side * 26.0F, 0.0F};
        switch (pose.eyes) {
            case Eyes::Open:
            case Eyes::Focused: {
                // Passing the whole canvas as the box costs little, because Fill skips tiles far
                // outside the shape.
                c.FillSolid(c.whole(), [eye](Vec2 p) { return sdf::Ellipse(p, eye, {16.0F, 19.0F}); }, Hex(0xFFFFFF));
                // The shift is the same for both eyes, so they look in one direction instead of
                // mirroring each other.
                const Vec2 look = pose.eyes == Eyes::Focused ? Vec2{-5.0F, -2.0F} : Vec2{-2.0F, 2.0F};
                c.FillCircle(eye + look, 10.0F, kInk);
                c.FillCircle(eye + look + Vec2{-3.5F, -4.0F}, 3.5F, Hex(0xFFFFFF));
                if (pose.eyes == Eyes::Focused)
                    c.StrokeLine(eye + Vec2{-14.0F, -24.0F - side * 4.0F}, eye + Vec2{14.0F, -24.0F + side * 4.0F}, 5.0F, kInk);
                break;
            }
            case Eyes::Happy:
                // With y down, negative angles trace the upper half of the circle, so the closed
                // eye arches upwards.
                c.FillSolid(c.whole(), [eye](Vec2 p) { return sdf::Arc(p, eye + Vec2{0.0F, 6.0F}, 12.0F, -0.95F * kPi, -0.05F * kPi) - 3.5F; }, kInk);
                break;
            case Eyes::Sad:
                c.FillSolid(c.whole(), [eye](Vec2 p) { return sdf::Ellipse(p, eye + Vec2{0.0F, 4.0F}, {11.0F, 13.0F}); }, Hex(0xFFFFFF));
                c.FillCircle(eye + Vec2{0.0F, 8.0F}, 7.0F, kInk);
                // Multiplying by side mirrors the brows. For the left eye the outer end is at -14
                // + 6 = -8 and the inner end at -20, so both brows rise towards the middle.
                c.StrokeLine(eye + Vec2{-13.0F, -14.0F - side * 6.0F}, eye + Vec2{13.0F, -14.0F + side * 6.0F}, 5.0F, kInk);
                break;
        }
        c.Glow(head + Vec2{side * 44.0F, 22.0F}, 14.0F, Hex(0xFF7A9A, 0.7F));
    }
    const Vec2 m = head + Vec2{0.0F, 26.0F};
    switch (pose.mouth) {
        case Mouth::Smile:
            c.FillSolid(c.whole(), [m](Vec2 p) { return sdf::Arc(p, m + Vec2{0.0F, -8.0F}, 12.0F, 0.15F * kPi, 0.85F * kPi) - 3.0F; }, kInk);
            break;
        case Mouth::Grin:
            // The max with the second term cuts the circle to the half below m.y - 6, giving an
            // open mouth with a flat top.
            c.FillSolid(c.whole(), [m](Vec2 p) { return std::max(sdf::Circle(p, m + Vec2{0.0F, -6.0F}, 18.0F), -(p.y - (m.y - 6.0F))); }, kInk);
            c.FillSolid(c.whole(), [m](Vec2 p) { return sdf::Ellipse(p, m + Vec2{0.0F, 8.0F}, {9.0F, 4.5F}); }, Hex(0xFF7A8A));
            break;
        case Mouth::Frown:
            c.FillSolid(c.whole(), [m](Vec2 p) { return sdf::Arc(p, m + Vec2{0.0F, 10.0F}, 12.0F, -0.85F * kPi, -0.15F * kPi) - 3.0F; }, kInk);
            break;
        case Mouth::Oh:
            c.FillSolid(c.whole(), [m](Vec2 p) { return sdf::Ellipse(p, m, {7.0F, 9.0F}); }, kInk);
            break;
    }
    if (pose.eyes == Eyes::Sad) {
        const Vec2 tear = head + Vec2{-32.0F, 22.0F};
        c.FillSolid(c.whole(), [tear](Vec2 p) {
            // Blends a circle with a small triangle pointing up, so the drop gets a tip without a
            // hard joint.
            return sdf::SmoothMin(sdf::Circle(p, tear, 5.5F), sdf::Polygon(p, {tear + Vec2{0.0F, -12.0F}, tear + Vec2{5.0F, -1.0F}, tear + Vec2{-5.0F, -1.0F}}), 2.0F);
        }, Hex(0x8AD8FF));
    }
}

Canvas Draw(const Pose& pose) {
    Canvas c(kSize, kSize);
    // Subtracting bob lifts the body, as y points down; a negative bob lowers it.
    const Vec2 body{128.0F, 150.0F - pose.bob};
    const Vec2 head = body + Vec2{0.0F, -22.0F};
    // The ground shadow ignores bob, so a raised body seems to leave the ground.
    c.FillSolid(c.whole(), [](Vec2 p) { return sdf::Ellipse(p, {128.0F, 238.0F}, {72.0F, 12.0F}); }, Hex(0x1A1030, 0.3F), 6.0F);
    for (float side : {-1.0F, 1.0F}) {
        // Feet follow only 0.3 of the lift: a bob of 14 moves the body 14 pixels and the feet 4.2.
        const Vec2 foot{128.0F + side * 34.0F, 226.0F - pose.bob * 0.3F};
        c.FillSolid(c.whole(), [foot](Vec2 p) { return sdf::Ellipse(p, foot, {24.0F, 13.0F}); }, kFurDark);
    }
    // Round ears, then the body with its soft shading.
    for (float side : {-1.0F, 1.0F}) {
        const Vec2 ear = body + Vec2{side * 50.0F, -70.0F};
        c.FillCircle(ear, 20.0F, kFurDark);
        c.FillCircle(ear + Vec2{0.0F, 2.0F}, 11.0F, Hex(0xFFB0C0));
    }
    c.Fill(
        c.whole(), [body](Vec2 p) { return sdf::Ellipse(p, body, {80.0F, 76.0F}); },
        [body](Vec2 p) {
            const float t = Vec2::Distance(p, body + Vec2{-30.0F, -40.0F}) / 150.0F;
            return color::Mix(color::Lighten(kFur, 0.35F), kFurDark, t);
        });
    c.FillSolid(c.whole(), [body](Vec2 p) { return sdf::Ellipse(p, body + Vec2{0.0F, 38.0F}, {46.0F, 34.0F}); }, kBelly);
    const Vec2 leftShoulder = body + Vec2{-62.0F, 6.0F};
    const Vec2 rightShoulder = body + Vec2{62.0F, 6.0F};
    if (pose.holding) {
        // Both hands hold the bubble in front of the belly.
        const Vec2 ball = body + Vec2{0.0F, 42.0F};
        // The side signs are swapped against the free arms below, so both arms swing inwards. The
        // left hand lands at (-62 + 26, 6 + 45) = (-36, 51) from the body centre, beside the ball.
        Arm(c, leftShoulder, 30.0F, 1.0F);
        Arm(c, rightShoulder, 30.0F, -1.0F);
        paint::Bubble(c, ball, 34.0F, paint::BubbleColor(*pose.holding));
        // The bubble has covered part of the hands, so paws are painted again over its edges to
        // look as if they grip it.
        c.FillCircle(ball + Vec2{-30.0F, 6.0F}, 12.0F, kFurDark);
        c.FillCircle(ball + Vec2{-31.0F, 5.0F}, 9.5F, color::Lighten(kFur, 0.2F));
        c.FillCircle(ball + Vec2{30.0F, 6.0F}, 12.0F, kFurDark);
        c.FillCircle(ball + Vec2{29.0F, 5.0F}, 9.5F, color::Lighten(kFur, 0.2F));
    } else {
        Arm(c, leftShoulder, pose.leftArm, -1.0F);
        Arm(c, rightShoulder, pose.rightArm, 1.0F);
    }
    Face(c, head, pose);
    return c;
}

}  // namespace

void MakeCharacterArt(ArtSheet& sheet) {
    sheet.Add(std::string(art::kCharacterPoses[0]), Draw({20.0F, 20.0F, Eyes::Open, Mouth::Smile, std::nullopt}), kPpu);
    sheet.Add(std::string(art::kCharacterPoses[1]), Draw({150.0F, 35.0F, Eyes::Focused, Mouth::Oh, std::nullopt, 6.0F}), kPpu);
    sheet.Add(std::string(art::kCharacterPoses[2]), Draw({160.0F, 160.0F, Eyes::Happy, Mouth::Grin, std::nullopt, 14.0F}), kPpu);
    sheet.Add(std::string(art::kCharacterPoses[3]), Draw({8.0F, 8.0F, Eyes::Sad, Mouth::Frown, std::nullopt, -4.0F}), kPpu);
    // Adds one holding pose per colour in the list; the zero arm angles are placeholders that Draw
    // does not read here.
    for (ItemColor c : art::kColors)
        sheet.Add(art::CharacterHoldName(c), Draw({0.0F, 0.0F, Eyes::Open, Mouth::Smile, c}), kPpu);
}

}  // namespace bobblimo
