// The friends who play: fetched at sign-in, placed on the map each time it shows, and ranked on
// the level menus' leaderboard.
#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "game/online/IFriendsManager.hpp"
#include "game/online/Lifetime.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

class NetworkFriendsManager {
public:
    explicit NetworkFriendsManager(engine::Engine& engine, std::unique_ptr<IFriendsManager> adapter = {});
    ~NetworkFriendsManager();
    NetworkFriendsManager(const NetworkFriendsManager&) = delete;
    NetworkFriendsManager& operator=(const NetworkFriendsManager&) = delete;

    std::unique_ptr<IFriendsManager> friendsManager;

    /// While signed in: the friends list (the player first), their pictures, then their places.
    void GetFriends();
    /// While signed in: each friend's reached level; then the map's friends notification.
    void PlaceFriendsPositionsOnMap();
    /// Waits (on the profile component, once a frame) until signed in, then fills the hub's
    /// leadboardList for the level stored in "OpenLevel".
    void GetLeadboardOnLevel();
    /// The listeners go, the friends list is emptied, then the adapter's sign-out.
    void Logout();

    /// The leaderboard request itself, once signed in.
    void FetchLeadboard();

private:
    engine::Engine& engine_;
    engine::Subscription<> login_;
    engine::Subscription<> mapState_;
    engine::Subscription<> logout_;
    bool menuHook_ = false;
    Lifetime life_;
};

}  // namespace bobblimo
