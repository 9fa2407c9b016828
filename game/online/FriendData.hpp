// One friend who also plays (or the player): ids, picture, reached level and map picture.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace bobblimo {

struct FriendData {
    /// Back-end player id.
    std::string userID;
    /// Social-network user id.
    std::string FacebookID;
    /// Name of the picture in the engine's SpriteLibrary; empty until downloaded.
    std::string picture;
    /// Reached level, 0 until the friends' positions arrive.
    int level = 0;
    /// The friend's picture on the map, none until made.
    engine::Ref<engine::GameObject> avatar;
};

}  // namespace bobblimo
