#include "game/online/NetworkManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/online/GamesparksLogin.hpp"
#include "game/online/NetworkCurrencyManager.hpp"
#include "game/online/NetworkDataManager.hpp"
#include "game/online/NetworkFriendsManager.hpp"
#include "game/online/SocialClient.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/map/LevelsMap.hpp"

namespace bobblimo {

namespace {

/// The run's end for the hub's statics: when the engine goes, the managers that listen to the
/// game's notifications go with it, while those notifications still exist.
struct OnlineRun {
    explicit OnlineRun(engine::Engine& /*engine*/) {}
    ~OnlineRun() { NetworkManager::ResetStatics(); }
    OnlineRun(const OnlineRun&) = delete;
    OnlineRun& operator=(const OnlineRun&) = delete;
};

}  // namespace

void NetworkManager::Awake() {
    if (THIS && THIS.get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    THIS = this;
    engine().DontDestroyOnLoad(gameObject());
}

void NetworkManager::Start() {
    if (THIS.get() != this) return;
    (void)engine().Service<OnlineRun>();
    // The managers of an earlier hub have signed out and stopped listening; these replace them.
    loginManger = std::make_unique<GamesparksLogin>(engine());
    currencyManager = std::make_unique<NetworkCurrencyManager>(engine());
    friendsManager = std::make_unique<NetworkFriendsManager>(engine());
    dataManager = std::make_unique<NetworkDataManager>(engine());
}

void NetworkManager::OnDestroy() {
    if (THIS.get() == this) THIS.reset();
}

void NetworkManager::SetIsLoggedIn(bool value) {
    isLoggedIn = value;
    if (value) OnLoginEvent.Raise();
    else OnLogoutEvent.Raise();
}

void NetworkManager::SetUserID(const std::string& value) {
    NetworkManager* hub = THIS.get();
    if (hub == nullptr) {
        userID = value;
        return;
    }
    engine::Engine& engine = hub->engine();
    engine::KeyValueStore& store = engine.store();
    const std::string stored = store.GetString(StoreKeys::UserID);
    if (value != stored && !stored.empty() && !userID.empty()) {
        // Another back-end player was signed in earlier in this run: the profile was theirs.
        engine.log().Info("another player signed in: the device profile is cleared");
        store.DeleteAll();
        // The social sign-in is not part of the profile.
        engine.Service<SocialClient>().Remember();
        if (LevelsMap* map = LevelsMap::Instance.get()) map->Reset();
    }
    userID = value;
    store.SetString(StoreKeys::UserID, value);
    store.Save();
}

void NetworkManager::LoginWithFB(const std::string& accessToken) {
    if (loginManger) loginManger->LoginWithFB(accessToken, titleId);
}

void NetworkManager::UpdateName(const std::string& userName) {
    if (loginManger) loginManger->UpdateName(userName);
}

bool NetworkManager::IsYou(const std::string& id) const { return loginManger && loginManger->IsYou(id); }

void NetworkManager::FriendsOnMapLoaded() {
    if (engine().scenes().activeSceneName() == "map") OnFriendsOnMapLoaded.Raise();
}

void NetworkManager::PlayerPictureLoaded() { OnPlayerPictureLoaded.Raise(); }

void NetworkManager::ResetStatics() {
    dataManager.reset();
    friendsManager.reset();
    currencyManager.reset();
    loginManger.reset();
    THIS.reset();
    leadboardList.clear();
    facebookUserID.clear();
    userID.clear();
    NetworkCurrencyManager::currentBalance = 0;
    NetworkDataManager::LatestReachedLevel = 0;
    NetworkDataManager::LevelScoreCurrentRecord = 0;
    OnLoginEvent.Clear();
    OnLogoutEvent.Clear();
    OnFriendsOnMapLoaded.Clear();
    OnPlayerPictureLoaded.Clear();
}

}  // namespace bobblimo
