// Rewarded videos from the shops' watch buttons, played in the house player, on the real map.
#include <string>
#include <vector>

#include "engine/ui/UIImage.hpp"
#include "game/monetisation/RewardIcon.hpp"
#include "game/monetisation/MonetisationFixture.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;

// Needs no members of its own: the fixture supplies the map, the house player and the button
// presses.
class RewardedVideos : public testing::MonetisationFixture {};

// The amount the service reports reaches the log but not the reward, so reports of 10, 0 and 250
// coins each end in five gems.
TEST_F(RewardedVideos, AVideoWatchedToTheEndInTheCurrencyShopPaysExactlyFiveGemsWhateverTheServiceReports) {
    for (const int reported : {10, 0, 250}) {
        SCOPED_TRACE("service reports " + std::to_string(reported));
        // The order matters here. FreshRun replaces the engine and with it any settings, and the
        // service reads its settings once per run, so they are written after the new run begins
        // and before the map loads.
        FreshRun();
        HouseAds(0.5F, 3.0F, reported);
        Load("map");
        ASSERT_TRUE(WaitLoaded());
        // Read after the map has loaded, so the comparison starts from the balance the scene is
        // using.
        const int gems = InitScript::Gems;
        WatchInCurrencyShop();
        EXPECT_FALSE(Shown("MenuCurrencyShop")) << "the shop closes for the video";
        ASSERT_TRUE(PlayerShown());
        EXPECT_TRUE(log.Contains("HandleRewardBasedVideoOpened event received"));
        EXPECT_TRUE(log.Contains("HandleRewardBasedVideoStarted event received"));
        WatchToTheEnd();
        EXPECT_EQ(InitScript::Gems, gems + 5);
        EXPECT_EQ(store().GetInt(StoreKeys::Gems), gems + 5) << "stored at once";
        EXPECT_TRUE(log.Contains("HandleRewardBasedVideoRewarded event received for " + std::to_string(reported) + " coins"));
        EXPECT_TRUE(log.Contains("The AdMob Rewaded was successfully shown."));
        ASSERT_TRUE(Shown("RewardPopup"));
        EXPECT_EQ(At("RewardPopup/Icon")->GetComponent<engine::UIImage>()->sprite, "gem");
        EXPECT_EQ(At("RewardPopup/Header")->GetComponent<engine::UIImage>()->sprite, "reward_ribbon_gems");
        Press("RewardPopup/Collect");
        engine_->RunFrames(2);
        EXPECT_FALSE(Shown("RewardPopup"));
        EXPECT_TRUE(log.Contains("HandleRewardBasedVideoClosed event received"));
        // The next video loads in half a second, about 30 frames, well within the 120 allowed.
        EXPECT_TRUE(engine_->RunUntil([this] { return Video().IsLoaded(); }, 120)) << "the next video is asked for";
    }
}

// Closing early must still report the close, but no reward event, gems or popup may follow.
TEST_F(RewardedVideos, AVideoClosedBeforeItsEndGrantsNothing) {
    HouseAds(0.5F, 5.0F);
    Load("map");
    ASSERT_TRUE(WaitLoaded());
    const int gems = InitScript::Gems;
    WatchInCurrencyShop();
    ASSERT_TRUE(PlayerShown());
    engine_->RunFrames(120);  // two of its five seconds
    Press("HouseAdPlayer/Close");
    engine_->RunFrames(3);
    EXPECT_FALSE(PlayerShown());
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoClosed event received"));
    EXPECT_FALSE(log.Contains("HandleRewardBasedVideoRewarded"));
    // The video had three seconds, or 180 frames, left. Running 400 goes well past its natural
    // end, so a reward that arrived late would be caught.
    engine_->RunFrames(400);
    EXPECT_EQ(InitScript::Gems, gems);
    EXPECT_FALSE(Shown("RewardPopup"));
}

// The stored counter runs 1, 2, 0 and then 1 again. The press that brings it back to 0 is the one
// without a video.
TEST_F(RewardedVideos, ThreePressesGiveTwoVideosAndThenNoneTheFourthShowsAgain) {
    HouseAds(0.5F, 1.0F);
    Load("map");
    const int gems = InitScript::Gems;
    struct Step {
        bool video;
        int counterAfter;
    };
    const std::vector<Step> presses{{true, 1}, {true, 2}, {false, 0}, {true, 1}};
    int paid = 0;
    for (std::size_t i = 0; i < presses.size(); ++i) {
        SCOPED_TRACE("press " + std::to_string(i + 1));
        // With a video ready beforehand, the third press can only come up empty because of the
        // counter, not because loading was still under way.
        ASSERT_TRUE(WaitLoaded()) << "a video is ready before every press";
        WatchInCurrencyShop();
        EXPECT_EQ(PlayerShown(), presses[i].video);
        EXPECT_EQ(store().GetInt(StoreKeys::RewardVideo), presses[i].counterAfter);
        if (presses[i].video) {
            // The payment is added here only for presses that showed a video, so the running total
            // after four presses is 15 gems.
            WatchToTheEnd();
            paid += 5;
            Press("RewardPopup/Collect");
        }
        engine_->RunFrames(2);
        EXPECT_EQ(InitScript::Gems, gems + paid);
    }
}

// A stored 2 makes the next press the empty one, and a stored 1 still gives a video. Values
// outside the cycle, 7 and -3, behave like 0: a video shows and the counter becomes 1.
TEST_F(RewardedVideos, TheCycleGoesOnFromWhatTheStoreKeptAndADamagedCounterStartsItAgain) {
    HouseAds(0.5F, 1.0F);
    struct Case {
        int stored;
        bool video;
        int after;
    };
    for (const Case c : std::vector<Case>{{2, false, 0}, {1, true, 2}, {7, true, 1}, {-3, true, 1}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        store().SetInt(StoreKeys::RewardVideo, c.stored);
        Load("map");
        ASSERT_TRUE(WaitLoaded());
        WatchInCurrencyShop();
        EXPECT_EQ(PlayerShown(), c.video);
        EXPECT_EQ(store().GetInt(StoreKeys::RewardVideo), c.after);
        if (c.video) {
            // Closed early because only the counter matters here; the next case then loads the map
            // without a player on top.
            Press("HouseAdPlayer/Close");
            engine_->RunFrames(3);
        }
    }
}

// With two or four lives the video adds one. With five, the maximum, it still plays to the end but
// adds nothing and opens no popup. The service reports 3 throughout, which has no bearing on the
// single life.
TEST_F(RewardedVideos, TheLifeShopVideoGivesOneLifeAndNothingAtFullLives) {
    struct Case {
        int lifes;
        int after;
        bool popup;
    };
    for (const Case c : std::vector<Case>{{2, 3, true}, {4, 5, true}, {5, 5, false}}) {
        SCOPED_TRACE("at " + std::to_string(c.lifes) + " lives");
        FreshRun();
        HouseAds(0.5F, 1.0F, 3);
        // The store is filled before the map loads, so that the scene starts from these lives and
        // from a counter that lets the first press show a video.
        store().SetInt(StoreKeys::Lauched, 1);
        store().SetInt(StoreKeys::Lifes, c.lifes);
        store().SetInt(StoreKeys::RewardVideo, 0);
        Load("map");
        ASSERT_TRUE(WaitLoaded());
        const int gems = InitScript::Gems;
        Menus().ShowLifeShop();
        engine_->Step();
        Press("MenuLifeShop/Video");
        ASSERT_TRUE(PlayerShown());
        WatchToTheEnd();
        EXPECT_EQ(InitScript::Lifes, c.after);
        EXPECT_EQ(store().GetInt(StoreKeys::Lifes), c.after);
        EXPECT_EQ(InitScript::Gems, gems) << "a life video pays no gems";
        EXPECT_EQ(Shown("RewardPopup"), c.popup);
        if (c.popup) {
            EXPECT_EQ(At("RewardPopup/Icon")->GetComponent<engine::UIImage>()->sprite, "heart");
            EXPECT_EQ(At("RewardPopup/Rays")->GetComponent<engine::UIImage>()->sprite, "reward_rays_life");
            EXPECT_FALSE(Shown("MenuLifeShop")) << "the paid life closes the shop";
        }
    }
}

// Covers a service that returns an error, one that has no video to offer, and a press that comes
// before loading has finished.
TEST_F(RewardedVideos, LoadingTakesAMomentAndAFailedLoadShowsNothingButStillCountsThePress) {
    struct Case {
        std::string name;
        std::string extra;
        std::string message;
    };
    // The extra text is pasted in right after the reward amount in the settings JSON, so each
    // piece has to begin with its own comma.
    const std::vector<Case> cases{{"an error", R"(, "loadError": "Network unreachable")", "Network unreachable"},
                                  {"no fill", R"(, "fillRate": 0)", "No fill"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshRun();
        HouseAds(1.0F, 1.0F, 10, c.extra);
        Load("map");
        EXPECT_FALSE(Video().IsLoaded()) << "not at once";
        // Ninety frames are 1.5 s, past the one second of loading, so the video has had its chance
        // and failed.
        engine_->RunFrames(90);
        EXPECT_FALSE(Video().IsLoaded());
        EXPECT_TRUE(log.Contains("HandleRewardBasedVideoFailedToLoad event received with message: " + c.message));
        const int gems = InitScript::Gems;
        WatchInCurrencyShop();
        EXPECT_FALSE(PlayerShown());
        // The press moves the counter from 0 to 1 although no video appeared, so a failed load
        // still uses up a place in the cycle.
        EXPECT_EQ(store().GetInt(StoreKeys::RewardVideo), 1);
        engine_->RunFrames(200);
        EXPECT_EQ(InitScript::Gems, gems);
        EXPECT_FALSE(Video().IsLoaded()) << "no retry before the next scene or the next closed video";
    }
    // A press while the video is still loading shows nothing either.
    FreshRun();
    // Loading takes two seconds and the press comes right after the map opens. The final wait
    // shows that the early press did not disturb the load.
    HouseAds(2.0F, 1.0F);
    Load("map");
    WatchInCurrencyShop();
    EXPECT_FALSE(PlayerShown());
    EXPECT_TRUE(WaitLoaded());
}

TEST_F(RewardedVideos, LeavingTheWindowDuringAVideoIsReported) {
    HouseAds(0.5F, 3.0F);
    Load("map");
    ASSERT_TRUE(WaitLoaded());
    WatchInCurrencyShop();
    ASSERT_TRUE(PlayerShown());
    engine_->SendApplicationFocus(false);
    // Frames run between losing and regaining focus, so the two changes are not handled as one.
    engine_->RunFrames(2);
    engine_->SendApplicationFocus(true);
    engine_->RunFrames(2);
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoLeftApplication event received"));
    EXPECT_TRUE(PlayerShown()) << "the video goes on";
}

// The map is loaded twice in one run. The service's start line must appear once and a single
// AdsEvents must remain, while the second scene has one AdManager and not a leftover from the
// first as well.
TEST_F(RewardedVideos, TheServiceStartsOncePerRun) {
    HouseAds();
    Load("map");
    Load("map");
    engine_->RunFrames(2);
    EXPECT_EQ(Logged("admob init"), 1);
    EXPECT_EQ(engine_->FindObjectsOfType<AdsEvents>().size(), 1U);
    ASSERT_TRUE(AdsEvents::THIS);
    EXPECT_EQ(engine_->FindObjectsOfType<AdManager>().size(), 1U) << "one per scene";
}

// The same spot is tapped twice, first under the player and then without it. The second tap proves
// that the spot does pick a level, so the first one failing means the player blocked it.
TEST_F(RewardedVideos, ThePlayerCoversTheMapSoPressesUnderItGoNowhere) {
    HouseAds(0.5F, 5.0F);
    Load("map");
    ASSERT_TRUE(WaitLoaded());
    WatchInCurrencyShop();
    ASSERT_TRUE(PlayerShown());
    Tap(ScreenAt(1));
    engine_->RunFrames(3);
    EXPECT_FALSE(Shown("MenuPlay")) << "the level under the player was not picked";
    Press("HouseAdPlayer/Close");
    engine_->RunFrames(3);
    Tap(ScreenAt(1));
    EXPECT_TRUE(Shown("MenuPlay")) << "with the player gone the same press picks the level";
}

// A player who taps Collect as soon as the player has gone gets it, from the very next frame on,
// whether the press and the release come in two frames or (a slow frame) in one.
TEST_F(RewardedVideos, TheRewardPopupTakesATapFromItsFirstFrameOn) {
    HouseAds(0.5F, 1.0F);
    Load("map");
    // Tries each delay from 0 to 13 frames with both kinds of tap, 28 rounds in all, so a popup
    // that ignored input during its first frames would be found at the exact frame.
    for (int wait = 0; wait < 14; ++wait) {
        for (const bool oneFrame : {false, true}) {
            SCOPED_TRACE("tap " + std::to_string(wait) + " frames after the player went" +
                         (oneFrame ? ", press and release in one frame" : ""));
            ASSERT_TRUE(WaitLoaded());
            // Without this, the third round would meet the empty press of the cycle and no player
            // would open.
            store().SetInt(StoreKeys::RewardVideo, 0);  // every press shows a video
            WatchInCurrencyShop();
            ASSERT_TRUE(PlayerShown());
            const int before = Logged("HandleRewardBasedVideoRewarded");
            // Waits for a reward event newer than the ones earlier rounds left in the log, which
            // is why the count is taken first.
            ASSERT_TRUE(engine_->RunUntil([&] { return Logged("HandleRewardBasedVideoRewarded") > before; }, 60 * 10));
            Press("HouseAdPlayer/Close");
            engine_->RunFrames(wait);
            ASSERT_TRUE(Shown("RewardPopup"));
            const auto box = At("RewardPopup/Collect")->GetComponent<engine::UIRect>()->screenRect();
            ASSERT_TRUE(box.has_value());
            // The pointer events are queued by hand because the frame between press and release is
            // what varies here. Without the Step in the middle, both are handled in the same
            // frame.
            engine_->input().QueuePointerMove(box->center());
            engine_->input().QueuePointerDown(box->center());
            if (!oneFrame) engine_->Step();
            engine_->input().QueuePointerUp(box->center());
            engine_->Step();
            // Stops the test on failure, since a popup left open would cover the shop in the next
            // round and blur which delay was at fault.
            ASSERT_FALSE(Shown("RewardPopup"));
        }
    }
}

}  // namespace
}  // namespace bobblimo
