// The sync rules at sign-in and on entering a level, each against the real server: the balance
// merge, the full upload of a device ahead of the back-end, a second player in one run, and
// stored bests that are never lowered on either side.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/storage/MemoryStore.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/StoreKeys.hpp"
#include "tests/game/online/OnlineFixture.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;

/// A profile that has been played on: launched before, with these values.
std::unique_ptr<engine::KeyValueStore> Profile(const std::map<std::string, int>& values) {
    auto store = std::make_unique<engine::MemoryStore>();
    store->SetInt(StoreKeys::Lauched, 1);
    store->SetInt(StoreKeys::Lifes, 5);
    // Applied last, so a caller's value replaces either default above.
    for (const auto& [key, value] : values) store->SetInt(key, value);
    return store;
}

class SyncRules : public testing::OnlineFixture {
protected:
    server::Json Event(const server::test::Player& player, const std::string& key) {
        return api_->Event(player, {{"eventKey", key}});
    }
    // The reply gives the level as text and the stars as a number: Level "2" with Stars 3 becomes
    // stars[2] = 3. Levels missing from the reply are missing from the map, so at() throws for
    // them.
    std::map<int, int> BackendStars(const server::test::Player& player) {
        std::map<int, int> stars;
        const server::Json reply = Event(player, "GetStars");
        for (const auto& item : reply["stars_data"])
            stars[std::stoi(item["Level"].get<std::string>())] = item["Stars"].get<int>();
        return stars;
    }
    // Reads the board named after the level, "LB.Level.2" for level 2, with the player's own
    // token. A board without entries counts as 0, so a score that never arrived fails a comparison
    // with a positive one.
    int BackendScore(const server::test::Player& player, int level) {
        const std::string code = "LB.Level." + std::to_string(level);
        const server::Json reply = api_->PostOk("/v1/leaderboards/entries", {{"leaderboards", {code}}}, player.authToken);
        const auto& entries = reply["data"][code];
        return entries.empty() ? 0 : entries[0]["Score"].get<int>();
    }
};

struct Balances {
    const char* name;
    int backend;
    int device;
    int expected;  // on both sides afterwards
};

class BalanceMerge : public SyncRules, public ::testing::WithParamInterface<Balances> {};

TEST_P(BalanceMerge, TheLargerBalanceWinsOnBothSides) {
    MakeAccount("ann", "Ann");
    const auto player = BackendPlayer("ann");
    // Set before the device opens, so the sign-in finds two balances to merge.
    api_->Event(player, {{"eventKey", "SetCurrency"}, {"Value", GetParam().backend}});
    OpenDevice(Profile({{"Gems", GetParam().device}}));
    Load("map");
    SignIn("ann");
    EXPECT_EQ(InitScript::Gems, GetParam().expected);
    EXPECT_EQ(store().GetInt(StoreKeys::Gems), GetParam().expected);
    EXPECT_EQ(Event(player, "GetCurrency")["currency_Data"]["Value"], GetParam().expected);
    // From then on every change goes up.
    InitScript::Instance->AddGems(5);
    InitScript::Instance->SpendGems(2);
    Settle();
    // From 120 the two changes give 120 + 5 - 2 = 123. Had only the first one gone up, the
    // back-end would hold 125.
    EXPECT_EQ(Event(player, "GetCurrency")["currency_Data"]["Value"], GetParam().expected + 3);
}

// The expected value is the larger of the two, never their sum: 50 and 80 give 80 on both sides.
INSTANTIATE_TEST_SUITE_P(Sync, BalanceMerge,
                         ::testing::Values(Balances{"BackEndAhead", 120, 80, 120}, Balances{"DeviceAhead", 50, 80, 80},
                                           Balances{"Equal", 80, 80, 80}),
                         [](const ::testing::TestParamInfo<Balances>& p) { return std::string(p.param.name); });

TEST_F(SyncRules, ANewBackEndPlayerGetsLevelOneAndTheDeviceUploadsAllItsProgress) {
    MakeAccount("ann", "Ann");
    // Stars on levels 1 and 2 leave level 3 open, which is the reached level expected on the
    // back-end below.
    OpenDevice(Profile({{StoreKeys::LevelStarsCount(1), 2},
                        {StoreKeys::LevelStarsCount(2), 3},
                        {StoreKeys::LevelScore(1), 700},
                        {StoreKeys::LevelScore(2), 800},
                        {"Gems", 44}}));
    Load("map");
    SignIn("ann");
    EXPECT_TRUE(Logged("got level 0"));
    EXPECT_TRUE(Logged("reached higher level than synced"));
    // Fetched only after the device has signed in, so the log lines above concern a player for
    // whom the test has set nothing.
    const auto player = BackendPlayer("ann");
    EXPECT_EQ(Event(player, "GetReachedLevel")["player_Data"]["level"], 3) << "the map's open levels";
    const std::map<int, int> stars = BackendStars(player);
    EXPECT_EQ(stars.at(1), 2);
    EXPECT_EQ(stars.at(2), 3);
    EXPECT_EQ(BackendScore(player, 1), 700);
    EXPECT_EQ(BackendScore(player, 2), 800);
    EXPECT_EQ(Event(player, "GetCurrency")["currency_Data"]["Value"], 44);
}

TEST_F(SyncRules, AStoredBestIsNeverLoweredAndTheBetterOneGoesUp) {
    MakeAccount("ann", "Ann");
    const auto player = BackendPlayer("ann");
    // Level 3 is also what the device's stars on levels 1 and 2 open, so the device is not ahead
    // and the full upload of the previous test does not explain the results here.
    api_->Event(player, {{"eventKey", "SetReachedLevel"}, {"Level", 3}});
    // The values are crossed so that each side is better once. For stars the back-end leads on
    // level 1 (3 to 1) and the device on level 2 (3 to 1); for scores it is the other way round
    // (5000 to 9000, then 5000 to 3000).
    api_->Event(player, {{"eventKey", "SetStars"}, {"Level", 1}, {"Stars", 3}});
    api_->Event(player, {{"eventKey", "SetStars"}, {"Level", 2}, {"Stars", 1}});
    api_->Event(player, {{"eventKey", "ScoreLevel"}, {"Level", 1}, {"Score", 5000}});
    api_->Event(player, {{"eventKey", "ScoreLevel"}, {"Level", 2}, {"Score", 5000}});
    OpenDevice(Profile({{StoreKeys::LevelStarsCount(1), 1},
                        {StoreKeys::LevelStarsCount(2), 3},
                        {StoreKeys::LevelScore(1), 9000},
                        {StoreKeys::LevelScore(2), 3000}}));
    Load("map");
    SignIn("ann");
    // Stars: the higher count wins on each side.
    EXPECT_EQ(store().GetInt(StoreKeys::LevelStarsCount(1)), 3);
    EXPECT_EQ(store().GetInt(StoreKeys::LevelStarsCount(2)), 3);
    const std::map<int, int> stars = BackendStars(player);
    EXPECT_EQ(stars.at(1), 3);
    EXPECT_EQ(stars.at(2), 3);
    // Scores, on entering each level: the device's better 9000 goes up, the back-end's 5000 comes down.
    EnterLevel(1);
    EXPECT_EQ(store().GetInt(StoreKeys::LevelScore(1)), 9000);
    EXPECT_EQ(BackendScore(player, 1), 9000);
    // Back to the map first, so that level 2 is entered afresh and reads its own record.
    ASSERT_TRUE(engine_->scenes().LoadScene("map"));
    FinishLoad();
    EnterLevel(2);
    EXPECT_EQ(store().GetInt(StoreKeys::LevelScore(2)), 5000);
    EXPECT_EQ(BackendScore(player, 2), 5000);
}

TEST_F(SyncRules, TheRecordReadOnOneLevelDoesNotHoldBackTheScoreOfAnother) {
    MakeAccount("ann", "Ann");
    const auto player = BackendPlayer("ann");
    // Far above what the win on level 2 brings. If this record were still used for comparison
    // there, the new score would look worse and stay on the device.
    api_->Event(player, {{"eventKey", "ScoreLevel"}, {"Level", 1}, {"Score", 50000}});
    // A star on level 1 opens level 2, which is played below.
    OpenDevice(Profile({{StoreKeys::LevelStarsCount(1), 1}}));
    Load("map");
    SignIn("ann");
    EnterLevel(1);  // reads level 1's record, 50000
    ASSERT_TRUE(engine_->scenes().LoadScene("map"));
    FinishLoad();
    WinLevel(2, 1500);
    // Keeps the test meaningful: only a score below level 1's record could be held back by it. The
    // stored score is read because the win may not end on exactly 1500.
    ASSERT_LT(store().GetInt(StoreKeys::LevelScore(2)), 50000);
    EXPECT_EQ(BackendScore(player, 2), store().GetInt(StoreKeys::LevelScore(2)));
}

TEST_F(SyncRules, ASecondPlayerInOneRunClearsTheStoreButNotAfterARestart) {
    MakeAccount("ann", "Ann");
    MakeAccount("bob", "Bob");
    OpenDevice(FileStore("phone"));
    Load("map");
    SignIn("ann");
    // Copied now, as UserID will name bob after the next sign-in.
    const std::string annPlayer = NetworkManager::UserID();
    // Stands for anything in ann's profile; whether it is still there tells if the store was
    // cleared.
    store().SetInt("Marker", 7);
    FacebookManager::THIS->CallFBLogout();
    // Logging out loads the map again, and the checks below need the new scene's objects.
    FinishLoad();
    ASSERT_EQ(engine_->scenes().activeSceneName(), "map");
    EXPECT_FALSE(NetworkManager::SignedIn());
    EXPECT_TRUE(NetworkManager::THIS) << "the map brought a new hub";
    EXPECT_TRUE(FacebookManager::Friends.empty());
    EXPECT_TRUE(FacebookManager::profilePic.empty());
    SignIn("bob");
    EXPECT_NE(NetworkManager::UserID(), annPlayer);
    EXPECT_FALSE(store().HasKey("Marker")) << "bob signed in after ann in the same run: the profile was ann's";
    // The id is in the store although the store was cleared, so it must be written after the
    // clearing.
    EXPECT_EQ(store().GetString(StoreKeys::UserID), NetworkManager::UserID());
    EXPECT_TRUE(FacebookManager::THIS->IsLoggedIn()) << "clearing the profile keeps the sign-in";

    // After a restart the first sign-in, as another player, keeps the local profile.
    store().SetInt("Marker", 8);
    // Logged out before closing, so the next start does not sign bob in again from a remembered
    // token.
    FacebookManager::THIS->CallFBLogout();
    FinishLoad();
    CloseDevice();
    OpenDevice(FileStore("phone"));
    Load("map");
    SignIn("ann");
    EXPECT_EQ(NetworkManager::UserID(), annPlayer);
    // Ann differs from bob, the last player, yet the marker survives: a change of player clears
    // the store only when both sign in during the same run.
    EXPECT_EQ(store().GetInt("Marker"), 8);
}

}  // namespace
}  // namespace bobblimo
