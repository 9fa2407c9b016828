// The seven-day calendar on the real map: what a claim pays, the streak, and a clock that is
// turned back or forward and back.
#include <string>
#include <vector>

#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/monetisation/RewardsFixture.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;

// Claims prizes the way a player does, by pressing the map and panel buttons, with the clock set
// by the test. A test writes its prize table, sets the clock and loads the map; loading again with
// another clock stands for a later visit. The time and day index of the last claim stay in the
// store between those loads, and whether the next claim is open, and which day it pays, depends on
// them. Tests that loop over separate cases therefore begin each one with FreshRun.
class DailyPrizes : public testing::RewardsFixture {};

TEST_F(DailyPrizes, ADailyPrizeOfFiftyAddsFiftyGemsWhateverItsUnit) {
    for (const std::string unit : {"Coins", "Rubies", "Arrow Booster"}) {
        SCOPED_TRACE(unit);
        // Without a new store the second unit would find a claim already made on the same day and
        // be refused.
        FreshRun();
        std::vector<std::pair<std::string, int>> week = Week();
        week[0] = {unit, 50};
        Settings(Tables(week, {}));
        SetClock(Local(0, 12));
        Load("map");
        const int gems = InitScript::Gems;
        EXPECT_TRUE(ClaimDaily());
        EXPECT_EQ(InitScript::Gems, gems + 50);
        EXPECT_EQ(store().GetInt(StoreKeys::Gems), gems + 50);
        EXPECT_FALSE(BoostVariables::AimBoost) << "a daily prize is paid in gems only";
        EXPECT_EQ(Logged(unit + " 50 Vortle Reward"), 1);
        // Logged looks for a part of a line, so the \"Vortle Reward\" line counted above is found
        // here again: one line from each listener makes 2.
        EXPECT_EQ(Logged(unit + " 50"), 2) << "both daily listeners log it";
        EXPECT_EQ(store().GetString(StoreKeys::LastRewardTime), RewardClock::Format(Local(0, 12)));
        EXPECT_EQ(store().GetInt(StoreKeys::LastReward), 0);
        EXPECT_FALSE(ClaimDaily()) << "one claim a day";
        EXPECT_EQ(InitScript::Gems, gems + 50);
    }
}

// What counts is the calendar day, not 24 hours: the claim at day 1, 0:00 comes 12 hours after the
// first and is still paid. Day 3 has no claim, so day 4 starts at index 0 again. The total paid is
// 10 + 15 + 20 + 10 + 15 = 70.
TEST_F(DailyPrizes, ClaimsOnFollowingDaysWalkTheWeekAndAMissedDayStartsItAgain) {
    Settings(Tables(Week(), {}));
    struct Step {
        int day;
        int hour;
        bool claims;
        int dayPaid;  // the calendar day paid, when it claims
    };
    const std::vector<Step> steps{
        {0, 12, true, 0}, {0, 23, false, 0}, {1, 0, true, 1},  {1, 22, false, 0},
        {2, 7, true, 2},  {4, 9, true, 0},   {5, 9, true, 1},  {5, 10, false, 0},
    };
    // Loads the map once without claiming, to read the starting gems instead of assuming a number.
    const int gems0 = [&] {
        SetClock(Local(0, 12));
        Load("map");
        return InitScript::Gems;
    }();
    int paid = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("day " + std::to_string(s.day) + " at " + std::to_string(s.hour));
        SetClock(Local(s.day, s.hour));
        Load("map");
        EXPECT_EQ(ClaimDaily(), s.claims);
        if (s.claims) {
            paid += Week()[static_cast<std::size_t>(s.dayPaid)].second;
            EXPECT_EQ(store().GetInt(StoreKeys::LastReward), s.dayPaid);
        }
        // Checked after refused steps as well, which shows that pressing a closed claim button
        // pays nothing.
        EXPECT_EQ(InitScript::Gems, gems0 + paid);
    }
}

TEST_F(DailyPrizes, AfterTheSeventhDayTheWeekBeginsAgain) {
    Settings(Tables(Week(), {}));
    std::vector<int> days;
    // The event carries the index of the day paid, counted from 0, so the seventh day arrives as 6
    // and the eighth claim as 0.
    engine::Subscription<int> sub(DailyRewards::onClaimPrize, [&](int day) { days.push_back(day); });
    for (int d = 0; d < 9; ++d) {
        SetClock(Local(d, 10));
        Load("map");
        EXPECT_TRUE(ClaimDaily());
    }
    EXPECT_EQ(days, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0, 1}));
}

// A clock on or before the day of the last claim pays nothing, and a refused press must leave the
// stored claim as it is. If the refusal on day 0 replaced the stored day 5, the next step, day 1,
// would pay. The cost to the player is that the real days 1 and 2 stay closed after the early
// prize of day 5.
TEST_F(DailyPrizes, TurningTheClockBackOrForwardAndBackNeverPaysAnExtraPrize) {
    Settings(Tables(Week(), {}));
    struct Step {
        int day;
        int hour;
        bool claims;
    };
    // The real days are 0, 1 and 2; the player turns the clock to day 5 and back in between.
    const std::vector<Step> steps{
        {0, 10, true},   // real day 0
        {-1, 10, false}, // turned back a day
        {-30, 10, false},
        {5, 10, true},   // turned forward: a prize early
        {0, 11, false},  // and back to the real day
        {1, 10, false},  // the real next day
        {2, 10, false},
        {5, 23, false},  // the forward day again
        {6, 10, true},   // the first day after the forward claim
    };
    // Loaded before the steps so that gems0 is the balance before any claim.
    SetClock(Local(0, 10));
    Load("map");
    const int gems0 = InitScript::Gems;
    int claims = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("clock at day " + std::to_string(s.day));
        SetClock(Local(s.day, s.hour));
        Load("map");
        const bool claimed = ClaimDaily();
        EXPECT_EQ(claimed, s.claims);
        claims += claimed ? 1 : 0;
    }
    EXPECT_EQ(claims, 3);
    // Day 0, then day 5 (the days between were missed: the week starts again), then day 6.
    EXPECT_EQ(InitScript::Gems, gems0 + 10 + 10 + 15);
}

TEST_F(DailyPrizes, AnUnreadableStoredClaimStartsTheCalendarAgainFromTomorrowWithoutPaying) {
    Settings(Tables(Week(), {}));
    struct Case {
        std::string time;
        int day;
    };
    // The first five cases pair a time that does not parse with a valid index of 3. The last two
    // pair a good time, yesterday at 10:00, with an index outside 0 to 6; yesterday's claim would
    // normally leave today open, so the refusal can come from the index alone.
    const std::vector<Case> cases{{"garbage", 3},
                                  {"", 3},
                                  {"2026-02-30T10:00:00Z", 3},
                                  {"2026-03-09 10:00:00", 3},
                                  {"2026-03-09T25:00:00Z", 3},
                                  {RewardClock::Format(Local(-1, 10)), 42},
                                  {RewardClock::Format(Local(-1, 10)), -7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time + " / day " + std::to_string(c.day));
        FreshRun();
        // FreshRun replaced the engine, and with it the resources that held the table, so the
        // table is written again.
        Settings(Tables(Week(), {}));
        store().SetString(StoreKeys::LastRewardTime, c.time);
        store().SetInt(StoreKeys::LastReward, c.day);
        SetClock(Local(0, 10));
        Load("map");
        const int gems = InitScript::Gems;
        EXPECT_FALSE(ClaimDaily());
        EXPECT_EQ(InitScript::Gems, gems);
        EXPECT_TRUE(log.Contains("Daily prize: ")) << "the restart is logged";
        // The current time takes the place of the bad entry as if a claim had been made now, which
        // is what closes today and opens tomorrow.
        EXPECT_EQ(store().GetString(StoreKeys::LastRewardTime), RewardClock::Format(Local(0, 10)));
        // 9:00 the next day is 23 hours after the restart, and the new date is enough.
        SetClock(Local(1, 9));
        Load("map");
        std::vector<int> days;
        engine::Subscription<int> sub(DailyRewards::onClaimPrize, [&](int day) { days.push_back(day); });
        EXPECT_TRUE(ClaimDaily());
        // Index 0 and not 1, because the restart itself does not count as a day of the week.
        EXPECT_EQ(days, std::vector<int>{0}) << "the week starts from its first day";
    }
}

TEST_F(DailyPrizes, TheCalendarShowsClaimedDaysTodayAndTheWaitUntilTomorrow) {
    Settings(Tables(Week(), {}));
    for (int d = 0; d < 2; ++d) {
        SetClock(Local(d, 10));
        Load("map");
        ASSERT_TRUE(ClaimDaily());
    }
    SetClock(Local(2, 8));
    Load("map");
    // Looked up before the panel is opened, so the badge comes from the map's own check of the
    // calendar.
    EXPECT_TRUE(At("DailyButton/Badge")->activeInHierarchy()) << "the map says a prize waits";
    Press("Canvas/DailyButton");
    engine_->Step();
    // Panel objects are numbered from 1 while the stored index starts at 0, so the two claims
    // above are Day1 and Day2 here.
    auto face = [this](int day) { return At("DailyRewards/Day" + std::to_string(day))->GetComponent<engine::UIImage>()->sprite; };
    auto checked = [this](int day) { return At("DailyRewards/Day" + std::to_string(day) + "/Check")->activeSelf(); };
    EXPECT_EQ(face(1), "calendar_day_done");
    EXPECT_EQ(face(2), "calendar_day_done");
    EXPECT_EQ(face(3), "calendar_day_today");
    EXPECT_EQ(face(4), "calendar_day");
    EXPECT_TRUE(checked(1) && checked(2));
    EXPECT_FALSE(checked(3));
    EXPECT_EQ(At("DailyRewards/Day7/Amount")->GetComponent<engine::Text>()->text, "+50");
    EXPECT_EQ(At("DailyRewards/Status")->GetComponent<engine::Text>()->text, "Day 3 is ready!");

    // At 18:00 six hours are left until midnight, and at 18:30 five and a half; the wait runs to
    // the next date, not to 24 hours after the claim.
    SetClock(Local(2, 18));
    Press("DailyRewards/Claim");
    engine_->Step();
    EXPECT_EQ(face(3), "calendar_day_done");
    EXPECT_TRUE(checked(3));
    EXPECT_EQ(At("DailyRewards/Status")->GetComponent<engine::Text>()->text, "Next prize in 6:00:00");
    SetClock(Local(2, 18, 30));
    // 40 frames are about 0.67 s, longer than the half second between two looks.
    engine_->RunFrames(40);  // the panel looks again twice a second
    EXPECT_EQ(At("DailyRewards/Status")->GetComponent<engine::Text>()->text, "Next prize in 5:30:00");
    EXPECT_FALSE(At("DailyButton/Badge")->activeInHierarchy());
}

}  // namespace
}  // namespace bobblimo
