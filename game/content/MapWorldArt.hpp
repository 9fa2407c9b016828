// Paints the map's six worlds: tall landscapes that the level path climbs through, one per twenty levels.
#pragma once

#include "game/content/ArtSheet.hpp"

namespace bobblimo {

/// A world picture is 336 × 768 px at 24 px per unit: 14 × 32 units, about the stretch of twenty
/// levels, so it is stretched only a little over them.
inline constexpr int kMapWorldWidth = 336;
inline constexpr int kMapWorldHeight = 768;
inline constexpr float kMapWorldPixelsPerUnit = 24.0F;
inline constexpr int kMapWorldCount = 6;

/// World `index` (0 … 5) as "map_world_1" … "map_world_6"; other indices add nothing.
void MakeMapWorld(ArtSheet& sheet, int index);

}  // namespace bobblimo
