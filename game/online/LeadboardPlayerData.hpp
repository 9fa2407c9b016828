// One row of a level's friends' leaderboard.
#pragma once

#include <memory>
#include <string>

#include "game/online/FriendData.hpp"

namespace bobblimo {

struct LeadboardPlayerData {
    /// The back-end's display name.
    std::string Name;
    /// Back-end player id.
    std::string userID;
    int position = 0;
    int score = 0;
    /// Sprite name of the player's picture, taken from the friend record; empty until known.
    std::string picture;
    /// The matching friend record, or none.
    std::shared_ptr<FriendData> friendData;
};

}  // namespace bobblimo
