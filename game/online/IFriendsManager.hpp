// The back-end's view of the player's friends. Every call returns at once; a failed request never
// calls back.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/online/LeadboardPlayerData.hpp"

namespace bobblimo {

class IFriendsManager {
public:
    virtual ~IFriendsManager() = default;
    /// Social-network id -> back-end player id of every friend who plays.
    virtual void GetFriends(std::function<void(const std::map<std::string, std::string>&)> callback) = 0;
    /// Back-end player id -> reached level.
    virtual void PlaceFriendsPositionsOnMap(std::function<void(const std::map<std::string, int>&)> callback) = 0;
    virtual void GetLeadboardOnLevel(int LevelNumber,
                                     std::function<void(const std::vector<LeadboardPlayerData>&)> callback) = 0;
    virtual void Logout() = 0;
};

}  // namespace bobblimo
