// IFriendsManager on the game back-end's social leaderboards.
#pragma once

#include "game/online/IFriendsManager.hpp"
#include "game/online/Lifetime.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

class GameSparksFriendsManager final : public IFriendsManager {
public:
    explicit GameSparksFriendsManager(engine::Engine& engine) : engine_(engine) {}

    void GetFriends(std::function<void(const std::map<std::string, std::string>&)> callback) override;
    void PlaceFriendsPositionsOnMap(std::function<void(const std::map<std::string, int>&)> callback) override;
    /// The two best of the friends on the level stored in "OpenLevel" (the argument is not used).
    void GetLeadboardOnLevel(int LevelNumber,
                             std::function<void(const std::vector<LeadboardPlayerData>&)> callback) override;
    void Logout() override {}

private:
    engine::Engine& engine_;
    Lifetime life_;
};

}  // namespace bobblimo
