/*
 * Merges the player's progress on the device with the back-end's copy through a data adapter.
 * Sign-in fetches the reached level and the boosts; the level's reply then leads to the stars, or
 * to a full upload when the device is further ahead. Entering a game fetches the record of that
 * level, which later decides whether a score is worth sending. Winning a level sends the new
 * results. Replies are guarded by life_, and LatestReachedLevel, LevelScoreCurrentRecord and
 * recordLevel_ carry what they reported into later calls.
 */
#include "game/online/NetworkDataManager.hpp"

#include <charconv>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/online/GamesparksDataManager.hpp"
#include "game/online/NetworkCurrencyManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/map/LevelsMap.hpp"
#include "game/progress/map/MapLevel.hpp"

namespace bobblimo {

using InitScriptName::InitScript;

namespace {

// Bounds both the level keys accepted from a reply and the loops over reached levels, so a wildly
// large number cannot cause endless requests.
constexpr int kMaxLevel = 10'000;

/// "3" or "StarsLevel_3" -> 3; anything else (or outside 1..10000) -> 0.
int LevelOfKey(std::string_view key) {
    constexpr std::string_view prefix = "StarsLevel_";
    if (key.starts_with(prefix)) key.remove_prefix(prefix.size());
    int level = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), level);
    // The whole key must be used up: "3a" stops early and fails, an empty key or an overflowing
    // number sets error, and "-3" parses but falls below 1. Callers take 0 as "skip this key".
    if (error != std::errc() || end != key.data() + key.size() || level < 1 || level > kMaxLevel) return 0;
    return level;
}

}  // namespace

NetworkDataManager::NetworkDataManager(engine::Engine& engine, std::unique_ptr<IDataManager> adapter)
    : dataManager(adapter ? std::move(adapter) : std::make_unique<GamesparksDataManager>(engine)), engine_(engine) {
    login_ = engine::Subscription<>(NetworkManager::OnLoginEvent, [this] { GetPlayerLevel(); });
    enterGame_ = engine::Subscription<>(GameEvent::OnEnterGame, [this] { GetPlayerScore(); });
    logout_ = engine::Subscription<>(NetworkManager::OnLogoutEvent, [this] { Logout(); });
    boosts_ = engine::Subscription<>(NetworkManager::OnLoginEvent, [this] { GetBoosterData(); });
    // Winning a level sends, in this order, its score, the next level and its stars.
    won_ = engine::Subscription<int, int>(GameEvent::OnLevelWon, [this](int level, int score) {
        SetPlayerScore(level, score);
        // Winning level 7 makes 8 the reached level.
        SetPlayerLevel(level + 1);
        SetStars();
    });
}

// The running game's own level comes first; the stored one serves scenes without a controller.
int NetworkDataManager::CurrentLevel() const {
    if (const mainscript* controller = mainscript::Instance.get()) return controller->currentLevel;
    return engine_.store().GetInt(StoreKeys::OpenLevel);
}

void NetworkDataManager::SetPlayerScore(int level, int score) {
    if (!NetworkManager::SignedIn()) return;
    // The record read on entering one level says nothing about another one.
    const int record = level == recordLevel_ ? LevelScoreCurrentRecord : 0;
    // With a record of 500 read for level 4, a 450 there is not sent but a 600 is. On level 5 the
    // same record does not count, so a score above 0 goes up.
    if (score > record) dataManager->SetPlayerScore(level, score);
}

void NetworkDataManager::GetPlayerScore() {
    if (!NetworkManager::SignedIn()) return;
    dataManager->GetPlayerScore(life_.Guard([this](int record) {
        const int level = CurrentLevel();
        // Record and level are set together, before SetPlayerScore is called below, because it
        // compares with them. A stored 700 against a record of 500 is thus sent.
        LevelScoreCurrentRecord = record;
        recordLevel_ = level;
        engine::KeyValueStore& store = engine_.store();
        const std::string key = StoreKeys::LevelScore(level);
        const int stored = store.GetInt(key);
        if (record > stored) {
            store.SetInt(key, record);
            store.Save();
        } else if (stored > record) {
            SetPlayerScore(level, stored);
        }
    }));
}

void NetworkDataManager::SetPlayerLevel(int level) {
    engine_.log().Info("set player level " + std::to_string(level));
    // Replaying level 3 after level 9 was reported asks for 4 and sends nothing, so the back-end's
    // level does not drop.
    if (NetworkManager::SignedIn() && LatestReachedLevel < level) dataManager->SetPlayerLevel(level);
}

void NetworkDataManager::GetPlayerLevel() {
    if (!NetworkManager::SignedIn()) return;
    dataManager->GetPlayerLevel(life_.Guard([this](int level) {
        LatestReachedLevel = level;
        engine_.log().Info("got level " + std::to_string(level));
        // LatestReachedLevel already holds the reply here, so a reported 0 lets the 1 through the
        // check in SetPlayerLevel. GetStars must also come after it, since it compares the device
        // with this field.
        if (LatestReachedLevel < 1) SetPlayerLevel(1);
        GetStars();
    }));
}

void NetworkDataManager::SetStars() {
    const int level = CurrentLevel();
    // The count comes from the store, so the win must have been stored before this runs. The
    // adapter takes stars first and level second; both are int, and a swap would compile.
    const int stars = engine_.store().GetInt(StoreKeys::LevelStarsCount(level));
    dataManager->SetStars(stars, level);
}

void NetworkDataManager::GetStars() {
    if (!NetworkManager::SignedIn() || engine_.scenes().activeSceneName() == "menu") return;
    InitScript* profile = InitScript::Instance;
    const int reached = profile != nullptr ? profile->GetLatestReachedLevel() : 1;
    engine_.log().Info("reached level  " + std::to_string(reached) + " " + std::to_string(LatestReachedLevel));
    // If the device has reached 7 and the back-end knows 5, everything is uploaded and the stars
    // are not fetched. Otherwise the two sets of stars are merged level by level.
    if (reached > LatestReachedLevel) {
        engine_.log().Info("reached higher level than synced");
        SyncAllData();
        return;
    }
    dataManager->GetStars(life_.Guard([this](const std::map<std::string, int>& stars) { ApplyStars(stars); }));
}

void NetworkDataManager::ApplyStars(const std::map<std::string, int>& stars) {
    engine::KeyValueStore& store = engine_.store();
    std::set<int> remote;
    for (const auto& [key, count] : stars) {
        const int level = LevelOfKey(key);
        if (level == 0) continue;
        // Remembers which levels the back-end reported, even those with equal counts, so the
        // second loop handles just the ones it lacks.
        remote.insert(level);
        const std::string storeKey = StoreKeys::LevelStarsCount(level);
        // For example, 2 stored and 3 reported writes 3, while 3 stored and 1 reported sends 3. A
        // reported 5 is stored as 3.
        const int stored = store.GetInt(storeKey);
        // A stored best is never lowered; a better one on the device goes up.
        if (count > stored) store.SetInt(storeKey, std::min(count, 3));
        else if (stored > count) dataManager->SetStars(stored, level);
    }
    const int reached = InitScript::Instance != nullptr ? InitScript::Instance->GetLatestReachedLevel() : 0;
    // Sends stars the reply did not mention at all, such as those won while signed out. Without a
    // profile, reached is 0 and the loop does not run.
    for (int level = 1; level <= reached && level <= kMaxLevel; ++level) {
        if (remote.count(level) != 0) continue;
        const int stored = store.GetInt(StoreKeys::LevelStarsCount(level));
        if (stored > 0) dataManager->SetStars(stored, level);
    }
    // One save covers the whole merge, and it comes before the map's reset so that the store
    // already holds the merged counts.
    store.Save();
    if (LevelsMap* map = LevelsMap::Instance.get()) map->Reset();
}

// An upload in one direction: nothing is fetched or compared with the back-end's stars here.
// SetPlayerLevel and SetPlayerScore still apply their own checks.
void NetworkDataManager::SyncAllData() {
    SetTotalStars();
    InitScript* profile = InitScript::Instance;
    SetPlayerLevel(profile != nullptr ? profile->GetLatestReachedLevel() : 1);
    SetPlayerScoreTotal();
    // The currency manager may not be set, and its SetBalance checks the sign-in itself.
    if (NetworkManager::currencyManager)
        NetworkManager::currencyManager->SetBalance(engine_.store().GetInt(StoreKeys::Gems));
}

void NetworkDataManager::SetTotalStars() {
    InitScript* profile = InitScript::Instance;
    if (profile == nullptr) return;
    const auto& nodes = profile->GetMapLevels();
    // With map nodes present, their own counts are sent, skipping empty and locked nodes. The
    // return below keeps the store's rules from sending the same levels again.
    if (!nodes.empty()) {
        for (const auto& node : nodes)
            if (node && !node->IsLocked) dataManager->SetStars(node->StarsCount, node->Number);
        return;
    }
    // A scene without a map (a level, the simulator) goes by the map's own rules on the store.
    const engine::KeyValueStore& store = engine_.store();
    const int reached = profile->GetLatestReachedLevel();
    for (int level = 1; level <= reached && level <= kMaxLevel; ++level)
        if (!MapLevel::IsLockedByRule(store, level)) dataManager->SetStars(MapLevel::StoredStars(store, level), level);
}

// Going through SetPlayerScore means that levels with a stored score of 0 send nothing, and the
// level whose record is known is sent only if it beats that record.
void NetworkDataManager::SetPlayerScoreTotal() {
    InitScript* profile = InitScript::Instance;
    const int reached = profile != nullptr ? profile->GetLatestReachedLevel() : 0;
    const engine::KeyValueStore& store = engine_.store();
    for (int level = 1; level <= reached && level <= kMaxLevel; ++level)
        SetPlayerScore(level, store.GetInt(StoreKeys::LevelScore(level)));
}

// The adapter is told first, then the listeners for sign-in, game entry and sign-out are dropped.
// After this, a new sign-in or level entry fetches nothing through this object.
void NetworkDataManager::Logout() {
    dataManager->Logout();
    login_.Reset();
    enterGame_.Reset();
    logout_.Reset();
    boosts_.Reset();
}

}  // namespace bobblimo
