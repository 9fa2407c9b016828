/*
 * Fills the shared list FacebookManager::Friends from the back-end and joins reached levels and
 * leaderboard rows to it by user id. A sign-in event leads to GetFriends, whose reply fills the
 * list and then asks for the map places; a map event repeats just the placing. The menu hook leads
 * through a waiting coroutine to FetchLeadboard, which fills the hub's leadboardList. Levels and
 * pictures reach a row or record only if the list already holds that user.
 */
#include "game/online/NetworkFriendsManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/GameSparksFriendsManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/menus/MenuManager.hpp"

namespace bobblimo {

namespace {

// Runs on the profile component, which may outlive the manager, so the raw pointer is used only
// after the token shows the manager still exists. Both parameters are taken by value, as the
// coroutine keeps them across the wait.
engine::Routine LeadboardOnceSignedIn(std::weak_ptr<const int> alive, NetworkFriendsManager* manager) {
    co_await engine::WaitUntil{[] { return NetworkManager::SignedIn(); }};
    if (!alive.expired()) manager->FetchLeadboard();
}

}  // namespace

NetworkFriendsManager::NetworkFriendsManager(engine::Engine& engine, std::unique_ptr<IFriendsManager> adapter)
    : friendsManager(adapter ? std::move(adapter) : std::make_unique<GameSparksFriendsManager>(engine)),
      engine_(engine) {
    login_ = engine::Subscription<>(NetworkManager::OnLoginEvent, [this] { GetFriends(); });
    mapState_ = engine::Subscription<>(GameEvent::OnMapState, [this] { PlaceFriendsPositionsOnMap(); });
    // This is a single static slot, not a subscription: assigning it replaces the previous
    // handler, and it holds a raw this that has to be cleared before the manager goes.
    MenuManager::OnMenuLeadboard = [this] { GetLeadboardOnLevel(); };
    menuHook_ = true;
    logout_ = engine::Subscription<>(NetworkManager::OnLogoutEvent, [this] { Logout(); });
}

NetworkFriendsManager::~NetworkFriendsManager() {
    if (menuHook_) MenuManager::OnMenuLeadboard = nullptr;
}

void NetworkFriendsManager::GetFriends() {
    if (!NetworkManager::SignedIn()) return;
    engine_.log().Info("GetFriends");
    friendsManager->GetFriends(life_.Guard([this](const std::map<std::string, std::string>& friends) {
        // Added before the loop, so the player has a record even when the reply names no friends.
        FacebookManager::AddFriend(FacebookManager::GetCurrentUserAsFriend());
        for (const auto& [facebookId, userId] : friends) {
            auto record = std::make_shared<FriendData>();
            record->FacebookID = facebookId;
            record->userID = userId;
            engine_.log().Info("found friend " + userId);
            FacebookManager::AddFriend(record);
        }
        if (FacebookManager* social = FacebookManager::THIS.get()) social->GetFriendsPicture();
        PlaceFriendsPositionsOnMap();
    }));
}

void NetworkFriendsManager::PlaceFriendsPositionsOnMap() {
    engine_.log().Info("friends on map");
    if (!NetworkManager::SignedIn()) return;
    // A level whose user has no record is ignored, and the hub is notified even if the reply is
    // empty.
    friendsManager->PlaceFriendsPositionsOnMap(life_.Guard([](const std::map<std::string, int>& levels) {
        for (const auto& [userId, level] : levels) {
            // The player's own picture stays where it was made.
            if (userId == NetworkManager::UserID()) continue;
            for (const auto& record : FacebookManager::Friends)
                if (record && record->userID == userId) {
                    record->level = level;
                    break;
                }
        }
        if (NetworkManager* hub = NetworkManager::THIS.get()) hub->FriendsOnMapLoaded();
    }));
}

void NetworkFriendsManager::GetLeadboardOnLevel() {
    InitScriptName::InitScript* profile = InitScriptName::InitScript::Instance;
    if (profile == nullptr || !profile->IsAlive()) return;
    profile->StartCoroutine(LeadboardOnceSignedIn(life_.Token(), this));
}

void NetworkFriendsManager::FetchLeadboard() {
    engine_.log().Info("getting leadboard");
    NetworkManager::leadboardList.clear();
    // Read after the wait for sign-in, so the level is the one stored when the request goes out,
    // not when the menu opened.
    const int level = engine_.store().GetInt(StoreKeys::OpenLevel);
    friendsManager->GetLeadboardOnLevel(level, life_.Guard([this](const std::vector<LeadboardPlayerData>& rows) {
        engine_.log().Info(std::to_string(rows.size()));
        auto& list = NetworkManager::leadboardList;
        for (LeadboardPlayerData row : rows) {
            for (const auto& record : FacebookManager::Friends)
                if (record && record->userID == row.userID) {
                    row.friendData = record;
                    row.picture = record->picture;
                    break;
                }
            // Two menu openings before sign-in start two waits and two fetches, and both may clear
            // the list before either reply arrives. Rows A and B answered twice then still give
            // two entries, the first reply's.
            const bool known = std::any_of(list.begin(), list.end(),
                                           [&row](const LeadboardPlayerData& r) { return r.userID == row.userID; });
            if (!known) list.push_back(row);
            engine_.log().Info(row.Name + " " + row.userID + " " + std::to_string(row.position) + " " +
                               std::to_string(row.score));
        }
    }));
}

void NetworkFriendsManager::Logout() {
    login_.Reset();
    mapState_.Reset();
    logout_.Reset();
    if (menuHook_) {
        MenuManager::OnMenuLeadboard = nullptr;
        // The hub builds a new manager before the old one is destroyed. With the flag down, the
        // old destructor leaves the new manager's handler in place.
        menuHook_ = false;
    }
    FacebookManager::Friends.clear();
    friendsManager->Logout();
}

}  // namespace bobblimo
