// Makes every picture of the game in code and puts them into the sprite library by name.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"

namespace engine {
class SpriteLibrary;
}

namespace bobblimo {

/// All pictures, same bytes on every run; names are listed in ArtNames.hpp.
std::vector<engine::Sprite> MakeGameArt();
/// The pictures painted at once (MakeGameArt's first part), in a fixed order.
std::vector<engine::Sprite> MakePaintedArt();
/// The large pictures painted when first drawn (backgrounds and map worlds): sizes and recipes.
std::vector<engine::Sprite> MakeLaterArt();

/// Every name MakeGameArt produces (in no particular order).
std::vector<std::string> GameArtNames();

/// Makes the pictures and registers them (replacing same-named ones); returns how many.
int RegisterGameArt(engine::SpriteLibrary& library);

}  // namespace bobblimo
