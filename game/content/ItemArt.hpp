// Makes the pictures of things around the field and in menus: pots, gems, hearts, stars, lamps,
// boost icons and the launcher.
#pragma once

#include "game/content/ArtSheet.hpp"

namespace bobblimo {

void MakeItemArt(ArtSheet& sheet);

}  // namespace bobblimo
