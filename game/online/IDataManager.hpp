// The back-end's copy of the player's progress. Every call returns at once; a failed request
// never calls back.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace bobblimo {

class IDataManager {
public:
    virtual ~IDataManager() = default;
    virtual void SetPlayerScore(int level, int score) = 0;
    virtual void SetPlayerLevel(int level) = 0;
    virtual void GetPlayerLevel(std::function<void(int)> callback) = 0;
    /// The best score on the level stored in "OpenLevel".
    virtual void GetPlayerScore(std::function<void(int)> callback) = 0;
    virtual void SetStars(int Stars, int Level) = 0;
    /// Star count per level, keyed by the level number (maybe written "StarsLevel_" + number).
    virtual void GetStars(std::function<void(const std::map<std::string, int>&)> callback) = 0;
    virtual void SetTotalStars() = 0;
    virtual void SetBoosterData(const std::map<std::string, std::string>& boosts) = 0;
    virtual void GetBoosterData(std::function<void(const std::map<std::string, int>&)> callback) = 0;
    virtual void Logout() = 0;
};

}  // namespace bobblimo
