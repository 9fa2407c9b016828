/*
 * Paints each effect picture on a canvas of its own and adds it to the sheet under a fixed name.
 * The bursts share one painter and differ only in name and colour, while the particle shapes are
 * drawn one by one, with later strokes covering earlier ones. Coordinates are canvas pixels with y
 * growing downwards.
 */
#include "game/content/EffectArt.hpp"

#include <string_view>
#include <utility>

#include "game/content/ArtNames.hpp"
#include "game/content/BubblePainter.hpp"
#include "game/content/ColorOps.hpp"
#include "game/content/Sdf.hpp"

namespace bobblimo {

using color::Hex;
using engine::Color;
using engine::Vec2;

void MakeEffectArt(ArtSheet& sheet) {
    const std::pair<std::string_view, Color> bursts[] = {
        {"BubbleExplosion", Hex(0xBFE8FF)}, {"fire_blast", Hex(0xFF6A1A)},  {"triple_blast", Hex(0xE060F0)},
        {"leaf_burst", Hex(0x7AD83A)},      {"water_splash", Hex(0x40B8FF)}, {"ice_break", Hex(0xBFF2FF)},
        {"shell_break", Hex(0xD0603A)},     {"stone_crack", Hex(0xA8ACB4)}, {"wrap_pop", Hex(0xF0F6FF)},
        {"light_flash", Hex(0xFFE060)},     {"cloud_clear", Hex(0xE8F0FF)}, {"cub_free", Hex(0xFFB0C8)},
    };
    for (const auto& [name, c] : bursts) {
        Canvas canvas(128, 128);
        paint::Burst(canvas, {64.0F, 64.0F}, 62.0F, c, 10);
        // Fewer pixels per unit make a picture larger: at 0.8 of the bubble scale a burst covers
        // 1.25 times the width that 128 pixels would take at the bubble scale.
        sheet.Add(std::string(name), canvas, art::kBubblePixelsPerUnit * 0.8F);
    }

    // At this scale a 48-pixel particle is 0.24 units wide.
    constexpr float kParticlePpu = 200.0F;
    Canvas soft(32, 32);
    soft.Glow({16.0F, 16.0F}, 16.0F, {1.0F, 1.0F, 1.0F, 1.0F});
    sheet.Add("particle_soft", soft, kParticlePpu);

    Canvas star(48, 48);
    star.FillPolygon(sdf::StarPoints({24.0F, 25.0F}, 22.0F, 10.0F), {1.0F, 1.0F, 1.0F, 1.0F});
    sheet.Add("particle_star", star, kParticlePpu);

    Canvas leaf(48, 48);
    paint::Leaf(leaf, {24.0F, 24.0F}, 22.0F, 30.0F);
    sheet.Add("particle_leaf", leaf, kParticlePpu);

    Canvas drop(32, 48);
    drop.Fill(
        drop.whole(),
        [](Vec2 p) {
            // The triangle's base corners lie about 10.4 pixels from the circle's centre, inside
            // its radius of 12, so only the tip sticks out. The smooth minimum rounds the seams
            // where its sides leave the circle.
            return sdf::SmoothMin(sdf::Circle(p, {16.0F, 30.0F}, 12.0F),
                                  sdf::Polygon(p, {{16.0F, 3.0F}, {26.0F, 27.0F}, {6.0F, 27.0F}}), 4.0F);
        },
        [](Vec2 p) { return color::Mix(Hex(0xE0F6FF), Hex(0x4AB0F0), p.y / 48.0F); });
    drop.FillCircle({12.0F, 30.0F}, 3.0F, {1.0F, 1.0F, 1.0F, 0.9F});
    sheet.Add("particle_drop", drop, kParticlePpu);

    Canvas spark(48, 48);
    // The glow goes first so that the sharp four-pointed star stays crisp on top of it.
    spark.Glow({24.0F, 24.0F}, 20.0F, {1.0F, 1.0F, 1.0F, 0.6F});
    spark.FillPolygon(sdf::StarPoints({24.0F, 24.0F}, 23.0F, 4.0F, 4), {1.0F, 1.0F, 1.0F, 1.0F});
    sheet.Add("particle_spark", spark, kParticlePpu);

    Canvas shard(40, 40);
    shard.FillPolygon({{8.0F, 30.0F}, {18.0F, 4.0F}, {34.0F, 14.0F}, {26.0F, 36.0F}}, Hex(0xD8F6FF, 0.9F));
    shard.StrokeLine({18.0F, 6.0F}, {26.0F, 34.0F}, 2.0F, {1.0F, 1.0F, 1.0F, 0.9F});
    sheet.Add("particle_shard", shard, kParticlePpu);

    Canvas confetti(24, 14);
    confetti.FillRoundRect({1.0F, 1.0F}, {23.0F, 13.0F}, 3.0F, {1.0F, 1.0F, 1.0F, 1.0F});
    sheet.Add("particle_confetti", confetti, kParticlePpu);
}

}  // namespace bobblimo
