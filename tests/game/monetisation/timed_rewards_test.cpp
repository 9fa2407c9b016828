// The timed gift on the real map: what each prize gives, the wait between gifts and the clock.
#include <string>
#include <vector>

#include "engine/ui/Text.hpp"
#include "game/monetisation/RewardsFixture.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;

// Claims the timed gift on the real map under a clock the tests set themselves. Settings with
// prize tables and a period go in before the map loads, and SetClock then moves the time between
// claims. A claim pays the prize, and the next wait runs from the moment of that claim. Since that
// moment is kept in the store, the tests also cover a clock that is turned back and a stored time
// that cannot be read.
class TimedPrizes : public testing::RewardsFixture {
protected:
    [[nodiscard]] bool Checked(const std::string& booster) const {
        return At("TimedRewards/" + booster + "/Check")->activeSelf();
    }
};

TEST_F(TimedPrizes, EachPrizeGivesWhatItsUnitNames) {
    struct Case {
        std::string unit;
        int reward;
        int gems;
        std::string booster;  // the entry that shows its check mark, if any
        bool aim;
        bool extra;
    };
    // Units are matched exactly: "coins" and "Mystery Box" can be claimed and are logged, but give
    // nothing. The colour booster sets neither of the two flags and shows only in its check mark
    // and in BoostActivated.
    const std::vector<Case> cases{
        {"Coins", 30, 30, "", false, false},
        {"Arrow Booster", 3, 0, "BoosterAim", true, false},
        {"Handi Booster", 2, 0, "BoosterExtra", false, true},
        {"Color Booster", 1, 0, "BoosterColor", false, false},
        {"Mystery Box", 30, 0, "", false, false},
        {"coins", 30, 0, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        FreshRun();
        // The timed table holds a single prize, so the claim cannot draw a different one.
        Settings(Tables({}, {{c.unit, c.reward}}));
        SetClock(Local(0, 12));
        Load("map");
        const int gems = InitScript::Gems;
        EXPECT_TRUE(ClaimFromMap("TimedButton", "TimedRewards"));
        EXPECT_EQ(InitScript::Gems, gems + c.gems);
        EXPECT_EQ(BoostVariables::AimBoost, c.aim);
        EXPECT_EQ(BoostVariables::ExtraSwitchBallsBoost, c.extra);
        // Compares all three entries, so a mark on the wrong booster fails as well. An empty name
        // expects no mark at all.
        for (const char* booster : {"BoosterColor", "BoosterAim", "BoosterExtra"})
            EXPECT_EQ(Checked(booster), c.booster == booster) << booster;
        EXPECT_TRUE(log.Contains(c.unit + " " + std::to_string(c.reward)));
        EXPECT_EQ(InitScript::Instance->BoostActivated, !c.booster.empty());
    }
}

TEST_F(TimedPrizes, AGiftComesEveryPeriodAndTurningTheClockBackNeverPaysAnExtraOne) {
    Settings(Tables({}, {{"Coins", 5}}, 4.0F));
    SetClock(Local(0, 8));
    Load("map");
    const int gems0 = InitScript::Gems;
    struct Step {
        int day;
        int hour;
        int minute;
        bool claims;
    };
    // With a four-hour period the gift of 8:00 makes the next one due at 12:00, so 11:59 is
    // refused. The claim at 22:00 on the jumped clock moves the next to 2:00 on day 1. Going back
    // to 13:00 therefore gains nothing, and 1:59 is still a minute short.
    const std::vector<Step> steps{
        {0, 8, 0, true},    {0, 9, 0, false},   {0, 11, 59, false}, {0, 12, 0, true},
        {0, 4, 0, false},   // turned back before the last gift
        {0, 22, 0, true},   // forward: one gift early
        {0, 13, 0, false},  // back to the real time
        {0, 20, 0, false},  {1, 1, 59, false}, {1, 2, 0, true},
    };
    int claims = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.day) + " " + std::to_string(s.hour) + ":" + std::to_string(s.minute));
        SetClock(Local(s.day, s.hour, s.minute));
        const bool claimed = ClaimTimed();
        EXPECT_EQ(claimed, s.claims);
        claims += claimed ? 1 : 0;
    }
    EXPECT_EQ(claims, 4);
    EXPECT_EQ(InitScript::Gems, gems0 + 4 * 5);
}

TEST_F(TimedPrizes, AnUnreadableStoredTimeStartsTheWaitAgain) {
    // Besides plain nonsense, a time without its closing Z and one with month 13 are refused.
    for (const std::string bad : {"soon", "", "2026-03-10T12:00:00", "2026-13-01T00:00:00Z"}) {
        SCOPED_TRACE(bad);
        FreshRun();
        Settings(Tables({}, {{"Coins", 30}}, 2.0F));
        store().SetString(StoreKeys::TimedRewardsTime, bad);
        SetClock(Local(0, 12));
        Load("map");
        const int gems = InitScript::Gems;
        EXPECT_FALSE(ClaimTimed());
        EXPECT_EQ(InitScript::Gems, gems);
        EXPECT_TRUE(log.Contains("Timed prize: the stored claim time could not be read"));
        // The wait restarts in full from the present: at 12:00 with a two-hour period the gift is
        // due at 14:00. A damaged time thus neither pays at once nor blocks the gift for good.
        EXPECT_EQ(Timed().GetStatus().timeLeft, 2 * kHour);
        SetClock(Local(0, 14));
        EXPECT_TRUE(ClaimTimed());
        EXPECT_EQ(InitScript::Gems, gems + 30);
    }
}

TEST_F(TimedPrizes, TheMapButtonCountsDownToTheNextGift) {
    Settings(Tables({}, {{"Coins", 5}}, 4.0F));
    SetClock(Local(0, 8));
    Load("map");
    // Looks the label up at every call, so each check reads the text as it is then.
    auto countdown = [this] { return At("TimedButton/Countdown")->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(countdown(), "Ready!");
    EXPECT_TRUE(At("TimedButton/Badge")->activeInHierarchy());
    ASSERT_TRUE(ClaimTimed());
    // Gives the label time to refresh. The test clock stays at 8:00 while frames run, which is why
    // exactly 4:00:00 is expected.
    engine_->RunFrames(40);
    EXPECT_EQ(countdown(), "4:00:00");
    EXPECT_FALSE(At("TimedButton/Badge")->activeInHierarchy());
    // The gift is due at 12:00, so 10:15 leaves 1:45:00.
    SetClock(Local(0, 10, 15));
    engine_->RunFrames(40);
    EXPECT_EQ(countdown(), "1:45:00");
    Press("Canvas/TimedButton");
    engine_->Step();
    EXPECT_EQ(At("TimedRewards/Status")->GetComponent<engine::Text>()->text, "Next gift in 1:45:00");
    EXPECT_EQ(At("TimedRewards/Prize")->GetComponent<engine::Text>()->text, "A surprise");
}

}  // namespace
}  // namespace bobblimo
