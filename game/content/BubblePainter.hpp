// Paints glossy bubbles and the symbols drawn on them onto a canvas; shared by all the art groups.
#pragma once

#include "engine/core/Math.hpp"
#include "game/content/Canvas.hpp"
#include "game/common/ItemColor.hpp"
#include "game/common/Powerups.hpp"

namespace bobblimo::paint {

/// The base colour of a bubble of colour `c` (grey for colours without a bubble).
engine::Color BubbleColor(ItemColor c);
/// The bubble colour that carries a power-up.
engine::Color PowerupColor(Powerups p);

/// A shaded sphere: radial light from the upper left, darker rim, bounce light at the lower right.
void Body(Canvas& canvas, engine::Vec2 centre, float radius, engine::Color base, float opacity = 1.0F);
/// The glassy highlights on top of a bubble.
void Gloss(Canvas& canvas, engine::Vec2 centre, float radius, float strength = 1.0F);
/// Body plus gloss.
void Bubble(Canvas& canvas, engine::Vec2 centre, float radius, engine::Color base);

/// The symbol of a power-up, fitting a circle of `radius` around `centre`.
void PowerupSymbol(Canvas& canvas, Powerups p, engine::Vec2 centre, float radius);
void Flame(Canvas& canvas, engine::Vec2 centre, float radius);
void Leaf(Canvas& canvas, engine::Vec2 centre, float radius, float degrees = -40.0F);
void Waves(Canvas& canvas, engine::Vec2 centre, float radius);
void ThreeDots(Canvas& canvas, engine::Vec2 centre, float radius);

/// A cute creature face (ears, eyes, cheeks, smile) fitting `radius`.
void CubFace(Canvas& canvas, engine::Vec2 centre, float radius);
/// A five-pointed star with a soft bevel.
void Star(Canvas& canvas, engine::Vec2 centre, float radius, engine::Color fill, engine::Color edge);
/// A radial spark burst: `rays` tapered rays and a ring.
void Burst(Canvas& canvas, engine::Vec2 centre, float radius, engine::Color c, int rays);

}  // namespace bobblimo::paint
