// Two friends on the real server: A's wins reach B's map and B's level leaderboard, and A's
// progress comes back on a fresh profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/StoreKeys.hpp"
#include "tests/game/online/OnlineFixture.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;

class FriendsAndProgress : public testing::OnlineFixture {
protected:
    std::shared_ptr<FriendData> FriendBySocialId(const std::string& id) const {
        for (const auto& record : FacebookManager::Friends)
            if (record && record->FacebookID == id) return record;
        return nullptr;
    }
};

TEST_F(FriendsAndProgress, AWinsThreeLevelsAndBSeesHerOnTheMapAndTheLeaderboard) {
    const std::string ann = MakeAccount("ann", "Ann");
    const std::string bob = MakeAccount("bob", "Bob");
    MakeFriends("ann", "bob");

    // A's device: signed in, wins levels 1-3 in the real game scene and earns gems.
    OpenDevice();
    Load("map");
    SignIn("ann");
    const std::string annPlayer = NetworkManager::UserID();
    for (const auto& [level, score] : std::map<int, int>{{1, 1500}, {2, 2500}, {3, 3500}}) {
        WinLevel(level, score);
        if (HasFatalFailure()) return;
    }
    InitScript::Instance->AddGems(30);
    Settle();
    std::map<int, int> annStars;
    for (int level = 1; level <= 3; ++level) annStars[level] = store().GetInt(StoreKeys::LevelStarsCount(level));
    EXPECT_GE(annStars[1], 1);
    const int annGems = InitScript::Gems;
    const int annScore = store().GetInt(StoreKeys::LevelScore(1));  // with the win's bonus shots
    EXPECT_GE(annScore, 1500);
    CloseDevice();

    // B's device: A stands on level 4 of B's map, with her picture.
    OpenDevice();
    int mapLoads = 0;
    Load("map");
    const engine::Subscription<> placed(NetworkManager::OnFriendsOnMapLoaded, [&mapLoads] { ++mapLoads; });
    SignIn("bob");
    WinLevel(1, 900);
    const int bobScore = store().GetInt(StoreKeys::LevelScore(1));
    ASSERT_LT(bobScore, annScore);
    const auto annRecord = FriendBySocialId(ann);
    ASSERT_NE(annRecord, nullptr) << "A is in B's friends list";
    EXPECT_EQ(annRecord->userID, annPlayer);
    EXPECT_EQ(annRecord->level, 4);
    EXPECT_FALSE(annRecord->picture.empty()) << "A's picture was downloaded";
    const auto bobRecord = FriendBySocialId(bob);
    ASSERT_NE(bobRecord, nullptr) << "the player is in the list too";
    EXPECT_EQ(bobRecord->level, 0) << "the player's own record gets no level from the friends' places";
    EXPECT_GE(mapLoads, 1);

    // B's level-1 menu: the leaderboard holds A and B, best first.
    ASSERT_TRUE(InitScript::Instance->OnLevelClicked(1));
    ASSERT_TRUE(Pump([] { return NetworkManager::leadboardList.size() == 2; }));
    const auto& rows = NetworkManager::leadboardList;
    EXPECT_EQ(rows[0].Name, "Ann");
    EXPECT_EQ(rows[0].score, annScore);
    EXPECT_EQ(rows[0].position, 1);
    EXPECT_EQ(rows[0].friendData, annRecord);
    EXPECT_EQ(rows[1].Name, "Bob");
    EXPECT_EQ(rows[1].score, bobScore);
    EXPECT_TRUE(NetworkManager::THIS->IsYou(rows[1].userID));
    EXPECT_FALSE(NetworkManager::THIS->IsYou(rows[0].userID));
    CloseDevice();

    // A on a fresh profile: her stars and gems come back.
    OpenDevice();
    Load("map");
    SignIn("ann");
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(store().GetInt(StoreKeys::LevelStarsCount(level)), annStars[level]) << "level " << level;
    EXPECT_EQ(InitScript::Gems, annGems);
    EXPECT_EQ(store().GetInt(StoreKeys::Gems), annGems);
}

}  // namespace
}  // namespace bobblimo
