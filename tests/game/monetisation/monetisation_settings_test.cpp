// The settings file of the videos and prizes: the shipped one reads cleanly, a damaged one keeps
// the built-in values field by field and says what it skipped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/monetisation/MonetisationSettings.hpp"

namespace bobblimo {
namespace {

// Checks how the settings survive good, damaged and unreadable input through their two entrances.
// Load takes its text from Resources and reports to the log, so both tests of it start capturing
// before they build Resources. FromJson takes JSON that is already parsed and adds its complaints
// to a list owned by the caller. The built-in values from Defaults() are the yardstick: a rejected
// field must leave them in place.
TEST(MonetisationSettingsFile, TheShippedFileReadsWithoutAProblem) {
    engine::Log log;
    log.SetEchoToStderr(false);
    log.StartCapture();
    const engine::Resources resources(BOBBLIMO_ASSETS_DIR);
    const MonetisationSettings s = MonetisationSettings::Load(resources);
    // The streamed message is evaluated only when the check fails, that is, when there is a first
    // entry for front() to return.
    EXPECT_TRUE(log.Captured().empty()) << log.Captured().front().text;
    EXPECT_EQ(s.dailyPrizes.size(), MonetisationSettings::kCalendarDays);
    EXPECT_FALSE(s.timedPrizes.empty());
    EXPECT_GT(s.timedPeriodHours, 0.0F);
    EXPECT_FLOAT_EQ(s.houseAds.fillRate, 1.0F);
    EXPECT_FALSE(s.houseAds.creative.heroFrames.empty());
}

TEST(MonetisationSettingsFile, ADamagedFieldKeepsItsDefaultAndIsReported) {
    struct Case {
        std::string json;
        std::string problem;
    };
    // One fault per case, so one report is due. The kinds differ: out of range (1.5), wrong type
    // ("soon"), too few numbers, and unknown keys. Keys are case-sensitive: "fillrate" is reported
    // as unknown and its 0.5 is not taken.
    const std::vector<Case> cases{
        {R"({"houseAds": {"fillRate": 1.5}})", "houseAds.fillRate"},
        {R"({"houseAds": {"loadSeconds": "soon"}})", "houseAds.loadSeconds"},
        {R"({"houseAds": {"videoSeconds": 0}})", "houseAds.videoSeconds"},
        {R"({"houseAds": {"creative": {"bubbles": [1, 2]}}})", "houseAds.creative.bubbles"},
        {R"({"houseAds": {"fillrate": 0.5}})", "houseAds.fillrate: unknown"},
        {R"({"daily": {"prizes": [{"unit": "Coins", "reward": 5}]}})", "daily.prizes"},
        {R"({"daily": {"prizes": [{"unit": 3, "reward": 5}]}})", "daily.prizes"},
        {R"({"timed": {"prizes": [{"unit": "Coins", "reward": -5}]}})", "timed.prizes"},
        {R"({"timed": {"periodHours": 0}})", "timed.periodHours"},
        {R"({"dayly": {}})", "dayly: unknown"},
    };
    const MonetisationSettings defaults = MonetisationSettings::Defaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        const MonetisationSettings s = MonetisationSettings::FromJson(nlohmann::json::parse(c.json), problems);
        // Must stop the test on failure, as front() on an empty list is undefined.
        ASSERT_EQ(problems.size(), 1U);
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
        EXPECT_FLOAT_EQ(s.houseAds.fillRate, defaults.houseAds.fillRate);
        EXPECT_FLOAT_EQ(s.houseAds.videoSeconds, defaults.houseAds.videoSeconds);
        EXPECT_EQ(s.dailyPrizes.size(), defaults.dailyPrizes.size());
        EXPECT_EQ(s.timedPrizes.size(), defaults.timedPrizes.size());
        EXPECT_FLOAT_EQ(s.timedPeriodHours, defaults.timedPeriodHours);
    }
}

TEST(MonetisationSettingsFile, AMissingOrBrokenFileGivesTheBuiltInTables) {
    engine::Log log;
    log.SetEchoToStderr(false);
    log.StartCapture();
    engine::Resources resources(BOBBLIMO_ASSETS_DIR);
    // Puts text that cannot be parsed under the settings' name, so Load falls back to the built-in
    // tables although the assets folder is valid.
    resources.AddText("Monetisation", "{ not json");
    const MonetisationSettings s = MonetisationSettings::Load(resources);
    EXPECT_TRUE(log.Contains("Monetisation settings missing or unreadable"));
    EXPECT_EQ(s.dailyPrizes.size(), MonetisationSettings::kCalendarDays);
}

}  // namespace
}  // namespace bobblimo
