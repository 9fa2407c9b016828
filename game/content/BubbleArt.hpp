// Makes the field's pictures: bubbles of every kind, their decorations, aiming dots and the top border.
#pragma once

#include "game/content/ArtSheet.hpp"

namespace bobblimo {

void MakeBubbleArt(ArtSheet& sheet);

}  // namespace bobblimo
