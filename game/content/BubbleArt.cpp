/*
 * Paints the bubbles, their overlays and the small pictures of the field, and adds them to the
 * sheet under the names the rest of the game looks up. A bubble is built up in layers: body, then
 * symbol or covering, then gloss, so that the shine lies over what the bubble contains. Several
 * groups keep the covering in a lambda and run it twice, once over a body for the finished bubble
 * and once on an empty canvas for a separate overlay, so the two match. Fixed seeds keep cracks
 * and speckles the same between such pairs.
 */
#include "game/content/BubbleArt.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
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
constexpr int kSize = art::kBubblePixels;
constexpr float kPpu = art::kBubblePixelsPerUnit;
constexpr Vec2 kCentre{kSize * 0.5F, kSize * 0.5F};
// 62 px, which leaves a 2 px margin so the soft outer edge is not cut off by the canvas.
constexpr float kRadius = kSize * 0.5F - 2.0F;

Canvas::Box Whole(const Canvas& c) { return c.whole(); }

// For canvases of the standard bubble scale with the pivot in the middle. World size follows from
// the canvas: 128 px give 0.67 units, 192 px give one unit. Pictures at another scale go to the
// sheet directly.
void Add(ArtSheet& sheet, const std::string& name, const Canvas& canvas) { sheet.Add(name, canvas, kPpu); }

/// Jagged crack lines from near the centre outwards, same every run.
void Cracks(Canvas& canvas, Vec2 c, float r, Color line, std::uint64_t seed, int count, float width) {
    engine::Random rng(seed);
    for (int i = 0; i < count; ++i) {
        // Spreads the lines evenly and then shifts them by up to a fifth of a step: with five
        // cracks the step is 72 degrees and the shift at most 14.4, so neighbours do not start on
        // top of each other.
        const float a = 2.0F * kPi * (static_cast<float>(i) + rng.Range(-0.2F, 0.2F)) / static_cast<float>(count);
        std::vector<Vec2> path{c + Vec2{std::cos(a), std::sin(a)} * (r * rng.Range(0.05F, 0.2F))};
        float along = 0.2F;
        float turn = a;
        // The path moves outwards by 0.15 to 0.3 of the radius per step while its angle wanders.
        // Starting from 0.2, it takes three to five steps to pass 0.92; the last point is capped
        // at 0.95 so that the crack ends inside the rim.
        while (along < 0.92F) {
            along += rng.Range(0.15F, 0.3F);
            turn += rng.Range(-0.5F, 0.5F);
            path.push_back(c + Vec2{std::cos(turn), std::sin(turn)} * (r * std::min(along, 0.95F)));
        }
        canvas.StrokePath(path, width, line);
    }
}

void PlainBubbles(ArtSheet& sheet) {
    for (ItemColor c : art::kColors) {
        Canvas canvas(kSize, kSize);
        paint::Bubble(canvas, kCentre, kRadius, paint::BubbleColor(c));
        Add(sheet, art::BallName(c), canvas);
    }
}

/// The creature alone, drawn in front of a plain bubble, and the finished bubble per colour.
void CubBubbles(ArtSheet& sheet) {
    auto overlay = [](Canvas& canvas) {
        paint::CubFace(canvas, kCentre + Vec2{0.0F, 4.0F}, kRadius * 0.78F);
        // The creature sits behind the bubble's glass: a thin veil and the highlights on top.
        canvas.FillCircle(kCentre, kRadius, {0.85F, 0.95F, 1.0F, 0.12F});
        canvas.StrokeCircle(kCentre, kRadius - 2.0F, 3.0F, {1.0F, 1.0F, 1.0F, 0.35F});
        paint::Gloss(canvas, kCentre, kRadius, 0.9F);
    };
    // The overlay on a transparent canvas; it brings its own veil and gloss, so it can be laid
    // over a bubble drawn separately.
    Canvas face(kSize, kSize);
    overlay(face);
    Add(sheet, "cub_in_bubble", face);
    for (ItemColor c : art::kColors) {
        Canvas canvas(kSize, kSize);
        paint::Body(canvas, kCentre, kRadius, color::Lighten(paint::BubbleColor(c), 0.15F));
        overlay(canvas);
        Add(sheet, art::CubBallName(c), canvas);
    }
}

void PowerupBubbles(ArtSheet& sheet) {
    for (Powerups p : art::kPowerups) {
        Canvas ball(kSize, kSize);
        paint::Body(ball, kCentre, kRadius, paint::PowerupColor(p));
        paint::PowerupSymbol(ball, p, kCentre, kRadius * 0.62F);
        paint::Gloss(ball, kCentre, kRadius, 0.8F);
        Add(sheet, art::PowerupBallName(p), ball);

        Canvas symbol(kSize, kSize);
        // Without a ball around it the symbol may fill the canvas: its size is about 59 px here
        // against 38 px inside the bubble.
        paint::PowerupSymbol(symbol, p, kCentre, kRadius * 0.95F);
        Add(sheet, art::PowerupSymbolName(p), symbol);
    }
    // Decorations the item table draws with them.
    Canvas fire(160, 160);
    // The 160 px canvas is 0.83 units wide, more than a 0.67-unit cell, so the glow shows around
    // the bubble. Its radius is half the canvas, so it ends at the border.
    fire.Glow({80.0F, 80.0F}, 80.0F, Hex(0xFF7A1A, 0.85F));
    fire.Glow({80.0F, 74.0F}, 52.0F, Hex(0xFFD040, 0.6F));
    sheet.Add("fire_glow", fire, kPpu);

    Canvas spark(160, 160);
    spark.Glow({80.0F, 80.0F}, 80.0F, Hex(0xE860FF, 0.75F));
    spark.FillPolygon(sdf::StarPoints({80.0F, 80.0F}, 78.0F, 12.0F, 4), Hex(0xFFD8FF, 0.55F), 4.0F);
    sheet.Add("triple_spark", spark, kPpu);

    Canvas sprout(kSize, kSize);
    paint::Leaf(sprout, kCentre + Vec2{-16.0F, -40.0F}, 22.0F, -50.0F);
    paint::Leaf(sprout, kCentre + Vec2{18.0F, -44.0F}, 20.0F, 45.0F);
    Add(sheet, "leaf_sprout", sprout);

    Canvas ripple(kSize, kSize);
    // Three rings at 34, 46.5 and 59 px, with opacity falling from 0.55 over 0.4 to 0.25 like a
    // wave running out.
    for (int i = 0; i < 3; ++i)
        ripple.StrokeCircle(kCentre, kRadius * (0.55F + 0.2F * static_cast<float>(i)), 3.0F,
                            {0.85F, 0.97F, 1.0F, 0.55F - 0.15F * static_cast<float>(i)});
    Add(sheet, "water_ripple", ripple);
}

/// A conic sweep of the six colours: the random bubble (in sectors) and the colour bubble (smooth).
void RainbowBubbles(ArtSheet& sheet) {
    for (bool smooth : {false, true}) {
        Canvas canvas(kSize, kSize);
        canvas.Fill(
            Whole(canvas), [](Vec2 p) { return sdf::Circle(p, kCentre, kRadius); },
            [smooth](Vec2 p) {
                const Vec2 d = p - kCentre;
                // Maps the angle to 0 … 6, one unit per colour, starting on the left. A pixel
                // straight to the right gives 3 and so violet; one straight below gives 4.5,
                // halfway between yellow and orange.
                float u = (std::atan2(d.y, d.x) + kPi) / (2.0F * kPi) * 6.0F;
                // Dropping the fraction makes the mix below return the first colour unchanged,
                // which turns the smooth sweep into six flat sectors.
                if (!smooth) u = std::floor(u) + 0.0F;
                // An angle of exactly pi gives 6, which the remainder folds back to 0. The next
                // colour wraps in the same way, so orange blends into blue without a seam.
                const int i = static_cast<int>(u) % 6;
                const Color a = paint::BubbleColor(art::kColors[static_cast<std::size_t>(i)]);
                const Color b = paint::BubbleColor(art::kColors[static_cast<std::size_t>((i + 1) % 6)]);
                Color c = color::Mix(a, b, u - std::floor(u));
                const float len = d.Length() / kRadius;
                c = color::Mix(color::Lighten(c, 0.5F), c, color::SmoothStep(0.0F, 0.7F, len));
                return color::Mix(c, color::Darken(c, 0.45F), color::SmoothStep(0.85F, 1.0F, len));
            });
        if (!smooth) {
            // A question mark: it turns into one of the level's colours.
            const Vec2 q = kCentre + Vec2{0.0F, -10.0F};
            auto mark = [q](Vec2 p) {
                // Three quarters of a ring, from the left over the top and the right to the
                // bottom, where it meets the start of the stem. Subtracting 6 from the joined
                // distance gives both a 12 px stroke with round ends.
                const float hook = sdf::Arc(p, q, 16.0F, -kPi, 0.5F * kPi);
                const float stem = sdf::Segment(p, q + Vec2{0.0F, 16.0F}, q + Vec2{0.0F, 24.0F});
                return std::min(hook, stem) - 6.0F;
            };
            // The same shape grown by 3 px serves as a dark outline, so it has to be painted
            // before the white mark.
            canvas.FillSolid(Whole(canvas), [&](Vec2 p) { return mark(p) - 3.0F; }, Hex(0x3A2A5A, 0.55F));
            canvas.FillSolid(Whole(canvas), mark, Hex(0xFFFFFF));
            canvas.FillCircle(q + Vec2{0.0F, 38.0F}, 7.0F, Hex(0xFFFFFF));
        }
        paint::Gloss(canvas, kCentre, kRadius);
        Add(sheet, smooth ? "ball_rainbow" : "ball_random", canvas);
    }
}

// Draws two arrows chasing each other clockwise round the bubble's centre; `r` is the radius of
// the ring, and the heads reach out to 1.3 * r.
void RotationSymbol(Canvas& canvas, float r, Color c) {
    for (int i = 0; i < 2; ++i) {
        // The arcs run from 27 to 153 degrees and from 207 to 333. The 54-degree gaps between them
        // leave room for the arrowheads.
        const float a0 = kPi * static_cast<float>(i) + 0.15F * kPi;
        const float a1 = a0 + 0.7F * kPi;
        canvas.FillSolid(Whole(canvas), [=](Vec2 p) { return sdf::Arc(p, kCentre, r, a0, a1) - 0.09F * r; }, c);
        const Vec2 tip = kCentre + Vec2{std::cos(a1), std::sin(a1)} * r;
        // The tangent in the direction of growing angle, so the head points the way the arc was
        // swept. Reversing the arc means negating this as well.
        const Vec2 along{-std::sin(a1), std::cos(a1)};
        const Vec2 out{std::cos(a1), std::sin(a1)};
        canvas.FillPolygon({tip + along * (0.4F * r), tip + out * (0.3F * r), tip - out * (0.3F * r)}, c);
    }
}

void CentreBubble(ArtSheet& sheet) {
    Canvas ball(kSize, kSize);
    paint::Body(ball, kCentre, kRadius, Hex(0x4B5878));
    ball.StrokeCircle(kCentre, kRadius * 0.78F, 4.0F, Hex(0x9FB0D8, 0.6F));
    RotationSymbol(ball, kRadius * 0.5F, Hex(0xF4F7FF));
    ball.FillCircle(kCentre, 9.0F, Hex(0xFFD84A));
    paint::Gloss(ball, kCentre, kRadius, 0.7F);
    Add(sheet, "ball_rotation", ball);

    Canvas wheel(kSize, kSize);
    // The symbol alone, without hub or body, so that it can be turned on its own; it is larger
    // here than on the ball.
    RotationSymbol(wheel, kRadius * 0.62F, Hex(0xFFFFFF, 0.9F));
    Add(sheet, "rotation_wheel", wheel);
}

void IceBubbles(ArtSheet& sheet) {
    auto ice = [](Canvas& canvas, float opacity) {
        canvas.Fill(
            Whole(canvas), [](Vec2 p) { return sdf::Circle(p, kCentre, kRadius); },
            [opacity](Vec2 p) {
                const Vec2 d = (p - kCentre) / kRadius;
                // Faceted look: the shade steps with the angle.
                const float facet = std::floor((std::atan2(d.y, d.x) + kPi) / (kPi / 4.0F));
                // The facet number picks one of eight 45-degree sectors. Multiplying it by 2.3
                // before the sine scatters the shades, so neighbours differ clearly: facets 4 and
                // 5 get about 0.61 and 0.06.
                const float f = 0.5F + 0.5F * std::sin(facet * 2.3F);
                Color c = color::Mix(Hex(0xCFF4FF), Hex(0x7FD0F0), 0.3F * f + 0.5F * d.Length());
                // Thinnest in the middle and denser towards the rim, so a bubble under the shell
                // stays recognisable. At opacity 0.75 alpha rises from about 0.41 to 0.71.
                c.a = opacity * (0.55F + 0.4F * d.Length());
                return c;
            });
        canvas.StrokeCircle(kCentre, kRadius - 1.5F, 3.0F, Hex(0xFFFFFF, 0.85F));
        Cracks(canvas, kCentre, kRadius, Hex(0xFFFFFF, 0.9F), 71, 5, 2.2F);
        paint::Gloss(canvas, kCentre, kRadius, 1.0F);
    };
    Canvas ball(kSize, kSize);
    paint::Body(ball, kCentre, kRadius, Hex(0x8FD8F2));
    ice(ball, 1.0F);
    Add(sheet, "ball_ice", ball);
    Canvas shell(kSize, kSize);
    ice(shell, 0.75F);
    Add(sheet, "ice_shell", shell);
}

void StoneBubbles(ArtSheet& sheet) {
    auto stone = [](Canvas& canvas) {
        paint::Body(canvas, kCentre, kRadius, Hex(0x8D9099));
        // Seeded anew on each call, so the whole and the cracked stone carry identical speckles
        // and swapping the pictures shows only the cracks appearing.
        engine::Random rng(19);
        for (int i = 0; i < 40; ++i) {
            const float a = rng.Range(0.0F, 2.0F * kPi);
            // The square root spreads the speckles evenly over the area; without it they would
            // crowd around the centre. The factor 0.85 keeps them off the rim: at most 52.7 px
            // plus a radius of 4.5, within 62.
            const float d = std::sqrt(rng.value()) * kRadius * 0.85F;
            const Vec2 at = kCentre + Vec2{std::cos(a), std::sin(a)} * d;
            const bool lightSpot = rng.value() > 0.5F;
            canvas.FillCircle(at, rng.Range(1.5F, 4.5F), lightSpot ? Hex(0xC4C7CE, 0.6F) : Hex(0x5C5F68, 0.6F));
        }
        paint::Gloss(canvas, kCentre, kRadius, 0.35F);
    };
    Canvas ball(kSize, kSize);
    stone(ball);
    Add(sheet, "ball_stone", ball);
    Canvas cracked(kSize, kSize);
    stone(cracked);
    Cracks(cracked, kCentre, kRadius, Hex(0x2E3036), 5, 4, 3.0F);
    // Seed and count repeat those of the dark cracks, so the same lines are drawn again, shifted
    // by 1.5 px and thinner, as a lit edge. If either number changes in one call, it must change
    // in the other.
    Cracks(cracked, kCentre + Vec2{1.5F, 1.5F}, kRadius, Hex(0xB8BBC2, 0.6F), 5, 4, 1.2F);
    Add(sheet, "stone_cracked", cracked);

    Canvas shell(kSize, kSize);
    // A hard amber cage over the bubble: rim and three ribs.
    shell.FillSolid(Whole(shell), [](Vec2 p) { return std::abs(sdf::Circle(p, kCentre, kRadius - 4.0F)) - 5.0F; },
                    Hex(0x9A3A1E));
    for (int i = 0; i < 3; ++i) {
        // Angles of -60, 0 and 60 degrees measured from straight up. A rib runs through the centre
        // to both sides, so three of them divide the shell into six equal parts.
        const float a = (static_cast<float>(i) * 60.0F - 60.0F) * engine::math::kDegToRad;
        const Vec2 d{std::sin(a), -std::cos(a)};
        shell.StrokeLine(kCentre - d * (kRadius - 6.0F), kCentre + d * (kRadius - 6.0F), 6.0F, Hex(0xB2482A, 0.9F));
    }
    shell.FillCircle(kCentre, 10.0F, Hex(0xC85A32));
    shell.StrokeCircle(kCentre, kRadius - 4.0F, 2.0F, Hex(0xFFB08A, 0.7F));
    Add(sheet, "shell_red", shell);
}

void WrapBubbles(ArtSheet& sheet) {
    auto wrap = [](Canvas& canvas) {
        canvas.FillCircle(kCentre, kRadius, Hex(0xF4FAFF, 0.45F));
        for (int row = -3; row <= 3; ++row) {
            for (int col = -3; col <= 3; ++col) {
                // Odd rows move half a column to the right, which packs the blisters like a
                // honeycomb. The test is against zero because -3 % 2 is -1 in C++, so comparing
                // with 1 would miss the odd rows above the centre.
                const Vec2 at = kCentre + Vec2{(static_cast<float>(col) + (row % 2 != 0 ? 0.5F : 0.0F)) * 19.0F,
                                               static_cast<float>(row) * 17.0F};
                // Skips blisters that would cross the rim. In the middle row, column 2 lies 38 px
                // out and is drawn; column 3 lies 57 px out, beyond the limit of 53, and is left
                // away.
                if (Vec2::Distance(at, kCentre) > kRadius - 9.0F) continue;
                canvas.FillCircle(at, 7.5F, Hex(0xFFFFFF, 0.55F));
                canvas.FillCircle(at + Vec2{-2.5F, -2.5F}, 2.5F, Hex(0xFFFFFF, 0.95F));
            }
        }
        canvas.StrokeCircle(kCentre, kRadius - 1.5F, 3.0F, Hex(0xFFFFFF, 0.8F));
        paint::Gloss(canvas, kCentre, kRadius, 0.8F);
    };
    Canvas ball(kSize, kSize);
    paint::Body(ball, kCentre, kRadius, Hex(0xB9CCE0));
    wrap(ball);
    Add(sheet, "ball_bubble_wrap", ball);
    Canvas film(kSize, kSize);
    wrap(film);
    Add(sheet, "wrap", film);
}

void SteelBubbles(ArtSheet& sheet) {
    auto rim = [](Canvas& canvas) {
        canvas.Fill(
            Whole(canvas), [](Vec2 p) { return std::abs(sdf::Circle(p, kCentre, kRadius - 6.0F)) - 6.0F; },
            [](Vec2 p) {
                // Brightness depends on x - y, so the ring shines in diagonal stripes instead of
                // evenly around.
                const float t = 0.5F + 0.5F * std::sin((p.x - p.y) * 0.05F);
                return color::Mix(Hex(0x5E6672), Hex(0xE8ECF2), t);
            });
        for (int i = 0; i < 4; ++i) {
            const float a = (45.0F + 90.0F * static_cast<float>(i)) * engine::math::kDegToRad;
            // The rivets sit on the middle line of the ring, which spans 50 to 62 px, and so stay
            // within it.
            const Vec2 at = kCentre + Vec2{std::cos(a), std::sin(a)} * (kRadius - 6.0F);
            canvas.FillCircle(at, 4.5F, Hex(0x3A4048));
            canvas.FillCircle(at + Vec2{-1.0F, -1.0F}, 2.5F, Hex(0xF0F4F8));
        }
    };
    Canvas ball(kSize, kSize);
    ball.Fill(
        Whole(ball), [](Vec2 p) { return sdf::Circle(p, kCentre, kRadius); },
        [](Vec2 p) {
            // Brushed steel: diagonal bands of light.
            const Vec2 d = (p - kCentre) / kRadius;
            const float band = 0.5F + 0.5F * std::sin((d.x + d.y) * 3.4F + 0.6F);
            Color c = color::Mix(Hex(0x6B7480), Hex(0xDDE3EA), band);
            return color::Mix(c, Hex(0x3A4048), color::SmoothStep(0.85F, 1.0F, d.Length()));
        });
    rim(ball);
    // The darker square is 5 px larger on each side than the lighter one painted over it, and the
    // difference remains as a border.
    ball.FillSolid(Whole(ball), [](Vec2 p) { return sdf::RoundBox(p, kCentre, {18.0F, 18.0F}, 5.0F); }, Hex(0x4A525C));
    ball.FillSolid(Whole(ball), [](Vec2 p) { return sdf::RoundBox(p, kCentre, {13.0F, 13.0F}, 3.0F); }, Hex(0x99A3AE));
    paint::Gloss(ball, kCentre, kRadius, 0.6F);
    Add(sheet, "ball_unbreakable", ball);
    Canvas metal(kSize, kSize);
    rim(metal);
    Add(sheet, "metal_rim", metal);
}

void LightAndCloud(ArtSheet& sheet) {
    Canvas light(kSize, kSize);
    light.Fill(
        Whole(light), [](Vec2 p) { return sdf::Circle(p, kCentre, kRadius); },
        [](Vec2 p) {
            const float t = Vec2::Distance(p, kCentre) / kRadius;
            return color::Ramp({Hex(0xFFFFFF), Hex(0xFFF6B0), Hex(0xFFD23C), Hex(0xF0A020)}, t);
        });
    light.FillPolygon(sdf::StarPoints(kCentre, kRadius * 0.7F, kRadius * 0.16F, 4), Hex(0xFFFFFF, 0.9F), 2.0F);
    // The shorter star gets an angle of 45, half the 90 degrees between two points, so its rays
    // fall between the long ones.
    light.FillPolygon(sdf::StarPoints(kCentre, kRadius * 0.42F, kRadius * 0.1F, 4, 45.0F), Hex(0xFFFFFF, 0.7F), 2.0F);
    paint::Gloss(light, kCentre, kRadius, 0.6F);
    Add(sheet, "ball_light", light);

    Canvas glow(192, 192);
    glow.Glow({96.0F, 96.0F}, 96.0F, Hex(0xFFF0A0, 0.9F));
    sheet.Add("light_glow", glow, kPpu);

    auto cloud = [](Canvas& canvas) {
        const std::vector<std::pair<Vec2, float>> puffs{{{-26.0F, 10.0F}, 26.0F}, {{26.0F, 10.0F}, 26.0F},
                                                        {{-10.0F, -12.0F}, 30.0F}, {{18.0F, -18.0F}, 24.0F},
                                                        {{0.0F, 18.0F}, 28.0F}};
        // Holds `puffs` by reference, so it may be used only while this call is running; both
        // fills below finish before it returns.
        auto dist = [&](Vec2 p) {
            float d = 1e9F;
            for (const auto& [at, r] : puffs) d = sdf::SmoothMin(d, sdf::Circle(p, kCentre + at, r), 6.0F);
            return d;
        };
        // Sampling 3 px higher moves the shape 3 px down. Painted first, it shows as a shadow
        // below the white cloud.
        canvas.Fill(
            Whole(canvas), [&](Vec2 p) { return dist(p - Vec2{0.0F, 3.0F}); }, [](Vec2) { return Hex(0x9DB4D6, 0.6F); },
            2.0F);
        // The shading runs from y 20 to y 110, which is close to the extent of the puffs, 22 to
        // 110. If they are moved, the range should follow.
        canvas.Fill(
            Whole(canvas), dist,
            [](Vec2 p) { return color::Mix(Hex(0xFFFFFF), Hex(0xD5E2F4), (p.y - 20.0F) / 90.0F); });
    };
    Canvas ball(kSize, kSize);
    paint::Body(ball, kCentre, kRadius, Hex(0xA8C8F0), 0.55F);
    cloud(ball);
    Add(sheet, "ball_cloud", ball);
    Canvas puff(kSize, kSize);
    cloud(puff);
    Add(sheet, "cloud_puff", puff);
}

/// The aiming line's dots (white, tinted by the line), their glow and the aim-boost glow.
void FieldExtras(ArtSheet& sheet) {
    Canvas dot(40, 40);
    dot.Glow({20.0F, 20.0F}, 20.0F, {1.0F, 1.0F, 1.0F, 0.7F});
    dot.FillCircle({20.0F, 20.0F}, 8.0F, {1.0F, 1.0F, 1.0F, 1.0F});
    // At 200 px per unit the dot is 0.2 units wide; changing the canvas size without the scale
    // changes its size in the field.
    sheet.Add("dot", dot, 200.0F);

    Canvas dotGlow(64, 64);
    dotGlow.Glow({32.0F, 32.0F}, 32.0F, {1.0F, 1.0F, 1.0F, 0.8F});
    sheet.Add("dot_glow", dotGlow, 200.0F);

    Canvas aim(256, 256);
    aim.Glow({128.0F, 128.0F}, 128.0F, Hex(0x9FFFFF, 0.7F));
    // The ring's radius is 80 / 192 = 0.42 units, so it runs outside a bubble of half-width 0.33
    // in the same place.
    aim.StrokeCircle({128.0F, 128.0F}, 80.0F, 5.0F, Hex(0xE0FFFF, 0.6F));
    sheet.Add("aim_glow", aim, kPpu);

    Canvas star(96, 96);
    star.Glow({48.0F, 48.0F}, 48.0F, Hex(0xFFE070, 0.6F));
    paint::Star(star, {48.0F, 50.0F}, 34.0F, Hex(0xFFC21A), Hex(0xB86A00));
    sheet.Add("target_star", star, 192.0F);

    // The field's ceiling: a 7.7-unit bar.
    Canvas border(512, 24);
    border.Fill(
        border.whole(), [](Vec2 p) { return sdf::RoundBox(p, {256.0F, 12.0F}, {255.0F, 10.0F}, 8.0F); },
        [](Vec2 p) { return color::Ramp({Hex(0xF5E0B0), Hex(0xC98E4A), Hex(0x7A4A22)}, p.y / 24.0F); });
    for (int i = 1; i < 16; ++i) border.FillCircle({32.0F * static_cast<float>(i), 12.0F}, 3.0F, Hex(0x5A3418, 0.8F));
    // The scale is derived from the wanted width, so the bar stays 7.7 units wide only while this
    // 512 equals the canvas width. The height follows at about 0.36 units.
    sheet.Add("top_border", border, 512.0F / 7.7F);
}

}  // namespace

// The groups paint on canvases of their own and share nothing but the sheet, so their order
// decides only the order of the sprites in it.
void MakeBubbleArt(ArtSheet& sheet) {
    PlainBubbles(sheet);
    CubBubbles(sheet);
    PowerupBubbles(sheet);
    RainbowBubbles(sheet);
    CentreBubble(sheet);
    IceBubbles(sheet);
    StoneBubbles(sheet);
    WrapBubbles(sheet);
    SteelBubbles(sheet);
    LightAndCloud(sheet);
    FieldExtras(sheet);
}

}  // namespace bobblimo
