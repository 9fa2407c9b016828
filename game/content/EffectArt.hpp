// Makes the pictures of effects: bursts shown when a bubble leaves its kind, and particle shapes.
#pragma once

#include "game/content/ArtSheet.hpp"

namespace bobblimo {

void MakeEffectArt(ArtSheet& sheet);

}  // namespace bobblimo
