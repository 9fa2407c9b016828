// How a stars reply's keys are read: the level number, with or without "StarsLevel_"; a key that
// names no level is skipped. The adapter here stands in for the back-end's reply shapes that the
// real server never sends.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/storage/MemoryStore.hpp"
#include "game/online/GamesparksDataManager.hpp"
#include "game/online/NetworkDataManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/scenes/GameStatics.hpp"

namespace bobblimo {
namespace {

/// Answers GetPlayerLevel and GetStars at once with fixed values; records what went up.
class RepliesAtOnce final : public IDataManager {
public:
    RepliesAtOnce(int level, std::map<std::string, int> stars) : level_(level), stars_(std::move(stars)) {}
    std::map<int, int> sentStars;

    void SetPlayerScore(int, int) override {}
    void SetPlayerLevel(int) override {}
    // Calls back before it returns, as GetStars does, so the test needs no pumping between signing
    // in and reading the store.
    void GetPlayerLevel(std::function<void(int)> callback) override { callback(level_); }
    void GetPlayerScore(std::function<void(int)>) override {}
    // Kept by level, so the test can tell whether the sync tried to send any stars.
    void SetStars(int Stars, int Level) override { sentStars[Level] = Stars; }
    void GetStars(std::function<void(const std::map<std::string, int>&)> callback) override { callback(stars_); }
    void SetTotalStars() override {}
    void SetBoosterData(const std::map<std::string, std::string>&) override {}
    void GetBoosterData(std::function<void(const std::map<std::string, int>&)>) override {}
    void Logout() override {}

private:
    int level_;
    std::map<std::string, int> stars_;
};

struct KeyCase {
    const char* key;
    int level;  // the level whose stars it sets; 0 for none
};

class StarsReply : public ::testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override { GameStatics::Reset(); }
    void TearDown() override {
        // The engine goes first, so its objects are destroyed before the statics they may use are
        // reset.
        engine_.reset();
        GameStatics::Reset();
    }
    std::unique_ptr<engine::Engine> engine_;
};

TEST_P(StarsReply, TheKeyNamesTheLevel) {
    engine::EngineConfig config;
    config.store = std::make_unique<engine::MemoryStore>();
    config.assetsRoot = BOBBLIMO_ASSETS_DIR;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    engine_->log().SetEchoToStderr(false);
    engine_->CreateObject("InitScript").AddComponent<InitScriptName::InitScript>();
    auto& hub = engine_->CreateObject("NetworkManager").AddComponent<NetworkManager>();
    engine_->Step();
    // One star entry with the value 2 under the key being tested, which makes any stored 2
    // traceable to that key.
    auto adapter = std::make_unique<RepliesAtOnce>(50, std::map<std::string, int>{{GetParam().key, 2}});
    // Taken before the adapter is moved away; the object itself stays where it is, so the
    // reference holds as long as the data manager keeps the adapter.
    RepliesAtOnce& replies = *adapter;
    NetworkManager::dataManager = std::make_unique<NetworkDataManager>(*engine_, std::move(adapter));
    // Starts the sync, which asks the adapter for the level and the stars.
    hub.SetIsLoggedIn(true);
    // All five levels are read, so a key credited to a wrong level among them shows up. With
    // "StarsLevel_3" only level 3 reads 2; with "StarsLevel_x" all five read 0.
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(engine_->store().GetInt(StoreKeys::LevelStarsCount(level)), level == GetParam().level ? 2 : 0)
            << "level " << level;
    EXPECT_TRUE(replies.sentStars.empty()) << "nothing better on the device";
}

// The key "3 " must set nothing, so a leading digit is not enough: the whole remainder has to be a
// number. Cases are named by index because the keys contain characters that a test name may not
// have.
INSTANTIATE_TEST_SUITE_P(Keys, StarsReply,
                         ::testing::Values(KeyCase{"3", 3}, KeyCase{"StarsLevel_3", 3}, KeyCase{"StarsLevel_", 0},
                                           KeyCase{"StarsLevel_x", 0}, KeyCase{"0", 0}, KeyCase{"-1", 0},
                                           KeyCase{"3 ", 0}, KeyCase{"10001", 0}),
                         [](const ::testing::TestParamInfo<KeyCase>& p) { return "Case" + std::to_string(p.index); });

}  // namespace
}  // namespace bobblimo
