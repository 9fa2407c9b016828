/*
 * Checks how lives refill over time: crediting the time since the last exit, ticking the countdown
 * each frame, and showing it on a label. SetUp puts a profile and a LIFESAddCounter on one
 * injected clock, so a test moves time by changing now. Away then sets the shared InitScript
 * statics, and the test either calls the counter directly or steps the engine, where a frame first
 * credits and then ticks. The remaining tests cover the exit time's text form and stored values
 * that cannot be counted with.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/storage/MemoryStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/LevelData.hpp"
#include "game/progress/InitScript.hpp"
#include "game/progress/LIFESAddCounter.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/progress/ProfileFixture.hpp"
#include "game/scenes/GameStatics.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;

constexpr std::time_t kExit = 1'716'000'000;  // a fixed moment; the clock is injected
constexpr float kPeriod = 960.0F;             // 0 h 15 min 60 s, the class defaults

class LifeRefill : public testing::ProfileFixture {
protected:
    // The order matters: the base resets the statics before the profile loads into them, the
    // profile exists before the counter takes its period from it, and the label has its Text
    // before the counter that writes to it.
    void SetUp() override {
        ProfileFixture::SetUp();
        profile = &eng.CreateObject("InitScript").AddComponent<InitScript>();
        // The profile writes its exit time with FormatDate, so the counter can parse it back to
        // the same second.
        profile->nowText = [this] { return InitScript::FormatDate(now); };
        engine::GameObject& label = eng.CreateObject("LifeTimer");
        text = &label.AddComponent<engine::Text>();
        counter = &label.AddComponent<LIFESAddCounter>();
        counter->clock = [this] { return now; };
        eng.Step();  // Start: the label and the period
    }
    /// `lifes` of 5, `stored` seconds on the countdown, and `away` seconds since the exit time.
    void Away(int lifes, float stored, double away) {
        // These go straight into the statics, so the store keeps its old values until the code
        // under test writes.
        InitScript::Lifes = lifes;
        InitScript::RestLifeTimer = stored;
        InitScript::DateOfExit = InitScript::FormatDate(kExit);
        // A negative value puts the clock before the exit time, as when a player sets it back.
        now = kExit + static_cast<std::time_t>(away);
        LIFESAddCounter::countedUntil = 0;  // as after a restart: nothing counted yet
    }

    engine::Engine eng{MemoryConfig()};
    InitScript* profile = nullptr;
    engine::Text* text = nullptr;
    LIFESAddCounter* counter = nullptr;
    std::time_t now = kExit;
};

// The profile's hours, minutes and seconds add up to one period: 0 * 3600 + 15 * 60 + 60 = 960.
TEST_F(LifeRefill, ThePeriodComesFromTheProfile) {
    EXPECT_FLOAT_EQ(counter->TotalTimeForRestLife, kPeriod);
    EXPECT_EQ(InitScript::CapOfLife, 5);
}

TEST_F(LifeRefill, FullLivesShowFullAndNothingIsAdded) {
    Away(5, 0.0F, 5000.0);
    eng.RunFrames(3);
    EXPECT_EQ(text->text, "   Full");
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_FALSE(counter->startTimer) << "no countdown runs at full lives";
}

TEST_F(LifeRefill, TimeAwayIsCredited) {
    struct Case {
        const char* what;
        int lifes;
        float stored;
        double away;
        bool keepsRunning;
        int lifesAfter;
        float timerAfter;
    };
    // With 3 of 5 lives the deficit is two periods, 1920 s. An absence of 1921 s is more than that
    // and fills all lives, while exactly 1920 s gives one. In row two 500 s exceeds the stored 400
    // s, so a life is added and the countdown restarts at 960 without taking off the extra 100 s.
    // A stored 0 counts as 960, leaving 860 after 100 s.
    const Case cases[] = {
        {"400 s stored, 300 s away: 100 s left", 3, 400.0F, 300.0, true, 3, 100.0F},
        {"400 s stored, 500 s away: one life, full period", 3, 400.0F, 500.0, true, 4, kPeriod},
        {"more than the whole deficit away: all lives", 3, 400.0F, 2.0 * kPeriod + 1.0, false, 5, 0.0F},
        {"exactly the deficit away: still one life at a time", 3, 400.0F, 2.0 * kPeriod, true, 4, kPeriod},
        {"a stored 0 restarts at a full period", 3, 0.0F, 100.0, true, 3, kPeriod - 100.0F},
        {"a clock set back credits nothing", 3, 400.0F, -50.0, true, 3, 400.0F},
    };
    for (const Case& c : cases) {
        Away(c.lifes, c.stored, c.away);
        // The result says whether the countdown goes on; it is false once the lives are full.
        EXPECT_EQ(counter->CheckPassedTime(), c.keepsRunning) << c.what;
        EXPECT_EQ(InitScript::Lifes, c.lifesAfter) << c.what;
        EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, c.timerAfter) << c.what;
        if (c.lifesAfter != c.lifes) {
            EXPECT_EQ(eng.store().GetInt("Lifes"), c.lifesAfter) << c.what << ": a life given back is stored";
        }
    }
}

// The credit leaves 400 - 300 = 100 s. The same frame's tick takes a fraction off, and the label
// drops fractions, hence 01:39 and not 01:40.
TEST_F(LifeRefill, TheLabelShowsTheCreditedCountdown) {
    Away(3, 400.0F, 300.0);
    eng.Step();
    EXPECT_TRUE(counter->startTimer);
    EXPECT_EQ(text->text, "01:39") << "100 s credited, then one frame ticked";
    EXPECT_EQ(InitScript::Lifes, 3);
}

TEST_F(LifeRefill, AFrameTickAddsALifeWhenTheCountdownRunsOut) {
    Away(4, 1.5F, 0.0);
    counter->startTimer = true;
    // 1.5 - 0.6 leaves 0.9 s, and that already gives the life: the countdown does not have to
    // reach 0.
    counter->TimeCount(0.6F);
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, kPeriod);
    // 960 - 970 = -10. At full lives no life is added and the value stays negative until the next
    // tick, which starts again from 960 and takes off 1.
    counter->TimeCount(kPeriod + 10.0F);
    EXPECT_EQ(InitScript::Lifes, 5) << "no life beyond the cap";
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, -10.0F);
    counter->TimeCount(1.0F);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, kPeriod - 1.0F) << "at 0 or below it restarts at a full period";
}

TEST_F(LifeRefill, LabelFormats) {
    struct Case {
        float seconds;
        bool hours;
        const char* text;
    };
    // Fractions are dropped and negative values show as zero. 3725 s is 1 h, 2 min and 5 s.
    // Without an hours field the minutes run past 59, so 6000 s reads 100:00.
    const Case cases[] = {
        {959.5F, false, "15:59"}, {959.5F, true, "00:15:59"}, {100.0F, false, "01:40"},   {3725.0F, true, "01:02:05"},
        {0.4F, false, "00:00"},   {-3.0F, false, "00:00"},    {6000.0F, false, "100:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LIFESAddCounter::FormatCountdown(c.seconds, c.hours), c.text) << c.seconds << " " << c.hours;

    InitScript::Lifes = 3;
    InitScript::RestLifeTimer = 959.5F;
    EXPECT_EQ(counter->LabelText(), "15:59") << "no hours part: two fields";
    // The number of fields follows the profile's hours setting, not the time left, so the same
    // 959.5 s gains a leading 00.
    profile->TotalTimeForRestLifeHours = 1.0F;
    EXPECT_EQ(counter->LabelText(), "00:15:59") << "an hours part: three fields";
}

// An empty, minimum, unreadable or impossible exit time is replaced by the present moment. The
// time away is then 0, and lives and countdown stay as they were.
TEST_F(LifeRefill, NoExitTimeCreditsNothing) {
    for (const std::string& exit : {std::string(), std::string(InitScript::MinDateText), std::string("garbage"),
                                    std::string("2024-02-30T25:00:00")}) {
        log.ClearCapture();
        InitScript::Lifes = 3;
        InitScript::RestLifeTimer = 400.0F;
        InitScript::DateOfExit = exit;
        now = kExit;
        EXPECT_TRUE(counter->CheckPassedTime()) << exit;
        EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 400.0F) << exit;
        EXPECT_EQ(InitScript::Lifes, 3) << exit;
        EXPECT_EQ(InitScript::DateOfExit, InitScript::FormatDate(kExit)) << exit << ": treated as now";
    }
    // The capture is cleared on each pass, so this looks at the last text only, the impossible
    // date.
    EXPECT_TRUE(log.Contains("DateOfExit")) << "an unreadable exit time is logged";
}

TEST_F(LifeRefill, PauseWritesTheExitTimeAndResumeCreditsAgain) {
    Away(3, 400.0F, 0.0);
    eng.Step();
    ASSERT_TRUE(counter->startTimer);
    // The clock moves before the pause, so the exit time written must be 42 s later than the one
    // Away set.
    now = kExit + 42;
    eng.SendApplicationPause(true);
    EXPECT_EQ(InitScript::DateOfExit, InitScript::FormatDate(kExit + 42));
    eng.SendApplicationPause(false);
    // A cleared startTimer makes the next frame credit the time away before it ticks again.
    EXPECT_FALSE(counter->startTimer) << "the next frame credits the time spent paused";
}

// Restores the process's time zone when a test ends.
class ZoneOverride {
public:
    explicit ZoneOverride(const char* zone) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. An
        // empty optional means TZ was not set, so the destructor removes it instead of setting it
        // to an empty text.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // The C library's local time functions follow a changed TZ reliably only after tzset.
        tzset();
    }
    ~ZoneOverride() {
        if (old_) setenv("TZ", old_->c_str(), 1); else unsetenv("TZ");
        tzset();
    }
    // A copy would restore the zone a second time, possibly in the middle of another override.
    ZoneOverride(const ZoneOverride&) = delete;
    ZoneOverride& operator=(const ZoneOverride&) = delete;

private:
    std::optional<std::string> old_;
};

// Builds the zoneless local form. The date part takes 10 characters, so index 10 is the separator,
// and the 19 characters and their terminator fit the buffer.
std::string LocalText(std::time_t when, char between) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    text[10] = between;
    return text;
}

TEST(ExitTime, UtcTextReadsBackToTheSecondInAnyZoneAndOlderLocalTextStillReads) {
    const std::time_t when = kExit + 7;
    std::string text;
    {
        // The rule is spelled out in full, so no zone database is needed. In this notation -1
        // means one hour east of UTC. The moment is 02:40:07 UTC on 18 May 2024, which is 04:40:07
        // in this zone's summer time.
        const ZoneOverride paris("CET-1CEST,M3.5.0,M10.5.0/3");
        text = InitScript::FormatDate(when);
        EXPECT_EQ(text.back(), 'Z');
        EXPECT_EQ(InitScript::ParseDate(LocalText(when, 'T')), when) << "values stored by earlier builds stay readable";
        EXPECT_EQ(InitScript::ParseDate(LocalText(when, ' ')), when);
    }
    {
        // Local time is now 11:40:07, yet the text written under the other zone must give the same
        // moment, because its Z fixes it to UTC.
        const ZoneOverride tokyo("JST-9");
        EXPECT_EQ(InitScript::ParseDate(text), when) << "travelling across zones moves nothing";
        EXPECT_EQ(InitScript::FormatDate(when), text);
    }
    // Parsing is strict about separator, length and case. "+024" fills the four places of a year
    // but is refused for its sign.
    for (const char* bad : {"2024-05-17X14:03:09", "2024-05-17T14:03", "+024-05-17T14:03:09", "2024-05-17T14:03:09 ",
                            "2024-05-17T14:03:09z", "2024-05-17T14:03:09ZZ"})
        EXPECT_FALSE(InitScript::ParseDate(bad).has_value()) << bad;
}

// Time away is counted once: a second label, or the same shop opened again, credits nothing more.
TEST_F(LifeRefill, TimeAwayIsCreditedOnceHoweverOftenALabelOpens) {
    engine::GameObject& shopLabel = eng.CreateObject("ShopTimer");
    shopLabel.AddComponent<engine::Text>();
    LIFESAddCounter& shop = shopLabel.AddComponent<LIFESAddCounter>();
    shop.clock = [this] { return now; };
    shopLabel.SetActive(false);
    eng.Step();

    // The first label credits 500 - 400 = 100 s. Without the shared record in countedUntil, each
    // opening of the shop could take off the same 400 s again.
    Away(2, 500.0F, 400.0);  // 100 s left after the credit
    eng.Step();
    ASSERT_TRUE(counter->startTimer);
    const float afterCredit = InitScript::RestLifeTimer;
    EXPECT_NEAR(afterCredit, 100.0F, 0.1F);
    for (int opening = 0; opening < 4; ++opening) {
        shopLabel.SetActive(true);
        eng.Step();
        shopLabel.SetActive(false);
        eng.Step();
    }
    EXPECT_EQ(InitScript::Lifes, 2) << "opening the shop four times gives no life";
    const float perFrame = eng.time().deltaTime();
    // Four openings of two steps each make 8 frames. If both labels ticked while the shop is open,
    // 12 frames' worth would be gone.
    EXPECT_NEAR(InitScript::RestLifeTimer, afterCredit - 8.0F * perFrame, 0.01F)
        << "with two labels on screen the countdown still runs at one second a second";
    EXPECT_EQ(eng.store().GetString("DateOfExit"), InitScript::FormatDate(now))
        << "the credit is stored with its moment, so a restart cannot credit it again";
}

// Stored times and values that no countdown can count with.
TEST_F(LifeRefill, AbsurdTimesClampToNowAndTheCountdownStaysWithinOnePeriod) {
    struct Case {
        const char* what;
        const char* exit;
        float stored;
        float timerAfter;
    };
    const Case cases[] = {
        {"an exit time far in the future", "9999-12-31T23:59:59Z", 400.0F, 400.0F},
        {"an exit time an hour ahead (a zone change of the old local form)", nullptr, 400.0F, 400.0F},
        {"a countdown stored above one period", "", 62'000.0F, kPeriod},
        {"an infinite countdown", "", std::numeric_limits<float>::infinity(), kPeriod},
        {"a countdown that is no number", "", std::numeric_limits<float>::quiet_NaN(), kPeriod},
    };
    for (const Case& c : cases) {
        log.ClearCapture();
        Away(3, c.stored, 0.0);
        // This comes after Away, which writes an exit time of its own. A null entry stands for one
        // hour ahead of the test's clock.
        InitScript::DateOfExit = c.exit != nullptr ? c.exit : InitScript::FormatDate(now + 3600);
        EXPECT_TRUE(counter->CheckPassedTime()) << c.what;
        EXPECT_EQ(InitScript::Lifes, 3) << c.what;
        EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, c.timerAfter) << c.what;
        // This also rules out NaN, since a comparison with NaN is false.
        EXPECT_LE(InitScript::RestLifeTimer, counter->TotalTimeForRestLife) << c.what;
        // The warning is expected only for rows with a future exit time; the rows with an empty
        // text test the countdown value alone.
        if (c.exit == nullptr || std::string(c.exit).size() > 1) {
            EXPECT_TRUE(log.Contains("in the future")) << c.what << ": warned";
        }
    }
    // Even with the hours field the text must keep to 8 characters, the width of 00:00:00, for
    // values no countdown can hold.
    for (const float absurd : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                               -std::numeric_limits<float>::max(), std::numeric_limits<float>::max()})
        EXPECT_LE(LIFESAddCounter::FormatCountdown(absurd, true).size(), 8U) << absurd;
}

}  // namespace
}  // namespace bobblimo
