// Makes the launcher character's frames: idle, holding a bubble of each colour, throwing, won, lost.
#pragma once

#include "game/content/ArtSheet.hpp"

namespace bobblimo {

void MakeCharacterArt(ArtSheet& sheet);

}  // namespace bobblimo
