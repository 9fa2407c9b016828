// Makes the backgrounds: soft vertical gradients with shapes, one palette per group of levels, and the map's.
#pragma once

#include "game/content/ArtSheet.hpp"

namespace bobblimo {

/// Backgrounds are 432 × 864 px at 48 px per unit: 9 × 18 units, enough for the tallest screens.
inline constexpr int kBackgroundWidth = 432;
inline constexpr int kBackgroundHeight = 864;
inline constexpr float kBackgroundPixelsPerUnit = 48.0F;

/// How many backgrounds MakeBackground knows: the game scene's, then the map's.
inline constexpr int kBackgroundCount = 7;

/// One background: 0 … 5 are "bg_1" … "bg_6", 6 is "bg_map"; others add nothing.
void MakeBackground(ArtSheet& sheet, int index);
void MakeBackgroundArt(ArtSheet& sheet);

}  // namespace bobblimo
