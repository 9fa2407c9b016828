// The online hub: links the social sign-in to a back-end player, owns the three sync managers and
// the sign-in adapter, and raises the online notifications. One per run; survives scene changes
// until a sign-out destroys it (the next map scene makes a new one).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "game/online/ILoginManager.hpp"
#include "game/online/LeadboardPlayerData.hpp"
#include "game/online/NetworkCurrencyManager.hpp"
#include "game/online/NetworkDataManager.hpp"
#include "game/online/NetworkEvents.hpp"
#include "game/online/NetworkFriendsManager.hpp"

namespace bobblimo {

class NetworkManager : public engine::Behaviour {
public:
    static inline engine::Ref<NetworkManager> THIS;
    static inline std::unique_ptr<NetworkCurrencyManager> currencyManager;
    static inline std::unique_ptr<NetworkDataManager> dataManager;
    static inline std::unique_ptr<NetworkFriendsManager> friendsManager;
    static inline std::unique_ptr<ILoginManager> loginManger;
    /// The leaderboard rows of the current level.
    static inline std::vector<LeadboardPlayerData> leadboardList;
    /// The social-network user id of the signed-in player.
    static inline std::string facebookUserID;

    static inline NetworkEvents OnLoginEvent;
    static inline NetworkEvents OnLogoutEvent;
    static inline NetworkEvents OnFriendsOnMapLoaded;
    static inline NetworkEvents OnPlayerPictureLoaded;

    /// Handed to the sign-in adapter with every sign-in (unused by the back-end of this game).
    std::string titleId;

    [[nodiscard]] bool IsLoggedIn() const { return isLoggedIn; }
    /// Raises OnLoginEvent for true and OnLogoutEvent for false, on every call.
    void SetIsLoggedIn(bool value);
    /// True while a live hub is signed in.
    [[nodiscard]] static bool SignedIn() { return THIS && THIS->isLoggedIn; }

    /// The back-end player id of this run; empty before the first sign-in.
    [[nodiscard]] static const std::string& UserID() { return userID; }
    /// A second back-end player in the same run clears the whole store (and resets the map);
    /// then stores "UserID" and flushes.
    static void SetUserID(const std::string& value);

    void LoginWithFB(const std::string& accessToken);
    void UpdateName(const std::string& userName);
    [[nodiscard]] bool IsYou(const std::string& id) const;
    /// Raises OnFriendsOnMapLoaded while the active scene is "map".
    void FriendsOnMapLoaded();
    void PlayerPictureLoaded();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Drops the managers, the adapter and every static (tests, the end of a run).
    static void ResetStatics();

private:
    bool isLoggedIn = false;
    static inline std::string userID;
};

}  // namespace bobblimo
