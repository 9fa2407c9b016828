// Inside a level: the shops' videos work there too, and the continue offer's video (a provider
// this build does not connect) stays hidden.
#include "engine/ui/UIImage.hpp"
#include "game/levels/LevelData.hpp"
#include "game/monetisation/MonetisationFixture.hpp"
#include "game/monetisation/RewardedVideo.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;

// Enters level 1 from the map and then tries the videos inside the level scene. The continue
// offer's provider is driven by calling its callbacks directly, while the currency shop's video is
// pressed, played and closed like a player's. Results are read from the level's limit, the lives,
// the gems and the popup. EnterLevel has to come first in each test, since it writes the ad
// settings before the map loads and leaves the game scene active.
class LevelVideos : public testing::MonetisationFixture {
protected:
    void EnterLevel() {
        HouseAds(0.5F, 1.0F);
        Load("map");
        ASSERT_TRUE(InitScript::Instance->OnLevelClicked(1));
        Handler("MenuPlay").Play();
        FinishLoad();
        ASSERT_EQ(engine_->scenes().activeSceneName(), "game");
    }
};

TEST_F(LevelVideos, TheContinueOffersVideoButtonHidesAndAFinishedVideoThereGivesTwoMoves) {
    EnterLevel();
    // This status is what brings up the banner, which is looked for after one step.
    GameEvent::SetGameStatus(GameState::PreFailed);
    engine_->Step();
    ASSERT_TRUE(Shown("PreFailedBanner"));
    // At also finds objects that are not showing, so a null here would mean the button is absent
    // and not merely hidden.
    engine::GameObject* video = At("PreFailedBanner/Video");
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->activeInHierarchy()) << "no video of that provider is ever ready";
    EXPECT_TRUE(At("PreFailedBanner/Play")->activeInHierarchy()) << "continuing for gems stays offered";
    auto* provider = video->GetComponent<RewardedVideo>();
    ASSERT_NE(provider, nullptr);
    EXPECT_FALSE(RewardedVideo::GetRewardedAdsReady());

    // Were the provider connected, its finished video would continue the level.
    const float moves = LevelData::LimitAmount();
    // The amount of 1 appears in the log line, but the level gains two moves, so the bonus does
    // not follow the reported amount.
    provider->onRewardedVideoFinished(1, "moves");
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), moves + 2.0F);
    EXPECT_FALSE(Shown("PreFailedBanner"));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitAfterClose);
    EXPECT_TRUE(log.Contains("Reward: 1 moves"));
}

TEST_F(LevelVideos, TheSecondProvidersGrantsFillEveryLifeOrPayGemsWithThePopup) {
    EnterLevel();
    auto* provider = At("PreFailedBanner/Video")->GetComponent<RewardedVideo>();
    ASSERT_NE(provider, nullptr);
    // Spending three leaves 2 lives, so a grant of a single life would give 3 and fail the check
    // against the cap.
    InitScript::Instance->SpendLife(3);
    ASSERT_EQ(InitScript::Lifes, 2);
    provider->GetLifes();
    EXPECT_EQ(InitScript::Lifes, InitScript::CapOfLife) << "every life back, not one";
    EXPECT_TRUE(Shown("RewardPopup"));
    EXPECT_EQ(At("RewardPopup/Icon")->GetComponent<engine::UIImage>()->sprite, "heart");
    const int gems = InitScript::Gems;
    // The popup still has the heart from the lives grant, so the gem icon proves that it is filled
    // anew for each reward.
    provider->GetCoins(7);
    EXPECT_EQ(InitScript::Gems, gems + 7);
    EXPECT_EQ(At("RewardPopup/Icon")->GetComponent<engine::UIImage>()->sprite, "gem");
}

TEST_F(LevelVideos, TheCurrencyShopsVideoPaysInALevelToo) {
    EnterLevel();
    ASSERT_TRUE(AdManager::THIS) << "the level scene has its own";
    // The video must have loaded before the shop's watch button is pressed, or no player would
    // open.
    ASSERT_TRUE(WaitLoaded());
    const int gems = InitScript::Gems;
    WatchInCurrencyShop();
    WatchToTheEnd();
    // HouseAds reports 10 coins by default, yet 5 gems are paid: the reward does not come from the
    // reported amount.
    EXPECT_EQ(InitScript::Gems, gems + 5);
}

}  // namespace
}  // namespace bobblimo
