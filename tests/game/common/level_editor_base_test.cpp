/*
 * Checks how the level settings are read from JSON, written back, range-checked and shared for the
 * run. FromJson returns an optional and writes the reason for a refusal into the caller's string,
 * so the tests look at both the result and a fragment of that text. Install and Reset act on the
 * static THIS pointer, and ApplyEnvironment reads variables of the whole process. The tests that
 * touch this shared state therefore put it back, so that later tests in the same run do not see
 * it.
 */
#include "game/common/LevelEditorBase.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace bobblimo {
namespace {

TEST(LevelEditorBase, FieldsTheFileDoesNotSetKeepTheClassDefaults) {
    std::string error;
    const auto s = LevelEditorBase::FromJson(nlohmann::json::parse(R"({"FirstGems": 50})"), error);
    // ASSERT stops the test here on a refusal, because the lines below dereference the optional
    // and that is undefined when it is empty.
    ASSERT_TRUE(s.has_value()) << error;
    EXPECT_EQ(s->FirstGems, 50);
    EXPECT_EQ(s->CapOfLife, 5);
    EXPECT_FLOAT_EQ(s->TotalTimeForRestLifeHours, 0.0F);
    EXPECT_FLOAT_EQ(s->TotalTimeForRestLifeMin, 15.0F);
    EXPECT_FLOAT_EQ(s->TotalTimeForRestLifeSec, 60.0F);
    EXPECT_EQ(s->CostIfRefill, 12);
    EXPECT_EQ(s->FailedCost, 0);
    EXPECT_EQ(s->ExtraFailedMoves, 5);
    EXPECT_FALSE(s->showPopupScores);
    EXPECT_TRUE(s->items.empty());
}

TEST(LevelEditorBase, ReadsEveryFieldAndRoundTrips) {
    // The numbers and the flag differ from the defaults checked above where those are listed
    // (CapOfLife 7 against 5, CostIfRefill 4 against 12), so a field FromJson failed to read would
    // fall back and show as a difference.
    LevelEditorBase s;
    s.admobUIDAndroid = "a";
    s.admobUIDIOS = "b";
    s.admobRewardedUIDAndroid = "c";
    s.showPopupScores = true;
    s.androidSharingPath = "d";
    s.iosSharingPath = "e";
    s.CapOfLife = 7;
    s.TotalTimeForRestLifeHours = 1.5F;
    s.TotalTimeForRestLifeMin = 2;
    s.TotalTimeForRestLifeSec = 3;
    s.CostIfRefill = 4;
    s.FirstGems = 5;
    s.FailedCost = 6;
    s.ExtraFailedMoves = 8;
    // One entry is left at its defaults and one is set through the constructor, so both kinds of
    // list entry go through the round trip.
    s.items.emplace_back();
    s.items.emplace_back("x", ItemColor::GREEN, ItemTypes::Cub);
    std::string error;
    const auto back = LevelEditorBase::FromJson(s.ToJson(), error);
    ASSERT_TRUE(back.has_value()) << error;
    // Comparing the two JSON forms covers all written fields at once and needs no equality
    // operator on the class.
    EXPECT_EQ(back->ToJson(), s.ToJson());
    EXPECT_EQ(back->items[1].itemType, ItemTypes::Cub);
}

TEST(LevelEditorBase, RejectsBadFilesNamingTheField) {
    // Each pair holds the JSON text and a fragment the error must contain. A misspelt name is
    // refused rather than skipped, and a number in quotes is not converted. For list entries the
    // message carries a zero-based index, so a fault in the second entry is reported as items[1].
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"CapOfLive": 5})", "unknown field \"CapOfLive\""},
        {R"({"CapOfLife": "5"})", "CapOfLife: expected a whole number"},
        {R"({"TotalTimeForRestLifeMin": true})", "TotalTimeForRestLifeMin: expected a number"},
        {R"({"showPopupScores": 1})", "showPopupScores: expected true or false"},
        {R"({"admobUIDAndroid": 12})", "admobUIDAndroid: expected a text"},
        {R"({"items": {}})", "items: expected a list"},
        {R"({"items": [{}, {"color": "PINK"}]})", "items[1]: color: unknown value \"PINK\""},
        {R"({"items": [{}, {"appearBallAfterDestroyNum": 2}]})", "items[1]: appearBallAfterDestroyNum 2 is outside"},
        {R"([])", "expected an object"},
    };
    for (const auto& [text, message] : cases) {
        // The string is new for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(LevelEditorBase::FromJson(nlohmann::json::parse(text), error).has_value()) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " gave " << error;
    }
}

// Values the game would count wrongly with are refused, naming the field, like a wrong type.
TEST(LevelEditorBase, RefusesValuesOutsideTheirRange) {
    // Range checks apply to each field and then to the refill period as a whole. Sec -60 with Min
    // 20 is refused although the sum would be positive, while three zeros are refused only
    // together, since hours may be 0 alone. The largest 32-bit int and 1e300, which no float can
    // hold, are turned away with the "expected" messages instead of a range.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"CapOfLife": -5})", "CapOfLife: -5 is outside 1..100"},
        {R"({"CapOfLife": 0})", "CapOfLife: 0 is outside"},
        {R"({"CapOfLife": 2147483647})", "CapOfLife: expected a whole number"},
        {R"({"TotalTimeForRestLifeMin": -15})", "TotalTimeForRestLifeMin: -15 is outside"},
        {R"({"TotalTimeForRestLifeSec": -60, "TotalTimeForRestLifeMin": 20})", "TotalTimeForRestLifeSec: -60 is outside"},
        {R"({"TotalTimeForRestLifeHours": 1e300})", "TotalTimeForRestLifeHours: expected a number of sensible size"},
        {R"({"TotalTimeForRestLifeHours": 0, "TotalTimeForRestLifeMin": 0, "TotalTimeForRestLifeSec": 0})",
         "refill period of 0 s is outside"},
        {R"({"FirstGems": -20})", "FirstGems: -20 is outside 0..1000000000"},
        {R"({"CostIfRefill": -1})", "CostIfRefill: -1 is outside"},
        {R"({"FailedCost": -3})", "FailedCost: -3 is outside"},
        {R"({"ExtraFailedMoves": 5000})", "ExtraFailedMoves: 5000 is outside 0..999"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(LevelEditorBase::FromJson(nlohmann::json::parse(text), error).has_value()) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " gave " << error;
    }
}

TEST(LevelEditorBase, NotesForDesignersAreIgnored) {
    std::string error;
    // Both note names pass at the top level whatever their value type, here a text and a number,
    // and "_note" passes inside a list entry too. Other unknown names are still errors.
    EXPECT_TRUE(LevelEditorBase::FromJson(nlohmann::json::parse(R"({"_note": "x", "comment": 1,
        "items": [{"_note": "empty"}]})"), error).has_value()) << error;
}

TEST(LevelEditorBase, TheFirstInstalledObjectStaysForTheRun) {
    // THIS is static and may still hold an object from earlier code in the process, so the test
    // starts by emptying it.
    LevelEditorBase::Reset();
    EXPECT_EQ(LevelEditorBase::THIS, nullptr);
    LevelEditorBase first;
    first.FirstGems = 1;
    LevelEditorBase second;
    second.FirstGems = 2;
    LevelEditorBase::Install(first);
    // Install returns the object in force, not its argument: with first already there, the second
    // call changes nothing and gives back FirstGems 1.
    const LevelEditorBase& kept = LevelEditorBase::Install(second);
    EXPECT_EQ(kept.FirstGems, 1);
    ASSERT_NE(LevelEditorBase::THIS, nullptr);
    EXPECT_EQ(LevelEditorBase::THIS->FirstGems, 1);
    // Reset also keeps THIS from carrying this test's settings into the next one.
    LevelEditorBase::Reset();
    EXPECT_EQ(LevelEditorBase::THIS, nullptr);
}

TEST(LevelEditorBase, ServiceIdsFromTheEnvironmentWin) {
    ::setenv("BOBBLIMO_ADMOB_UID_ANDROID", "env-android", 1);
    ::setenv("BOBBLIMO_IOS_SHARING_PATH", "", 1);  // empty: the file's value stays
    // The fields are filled first, as if read from a file, because ApplyEnvironment overwrites
    // what is already there.
    LevelEditorBase s;
    s.admobUIDAndroid = "file";
    s.iosSharingPath = "file-ios";
    // The variables are removed straight after this call, since they belong to the whole process
    // and would leak into other tests.
    s.ApplyEnvironment();
    ::unsetenv("BOBBLIMO_ADMOB_UID_ANDROID");
    ::unsetenv("BOBBLIMO_IOS_SHARING_PATH");
    EXPECT_EQ(s.admobUIDAndroid, "env-android");
    EXPECT_EQ(s.iosSharingPath, "file-ios");
}

TEST(LevelEditorBase, CheckTableNamesWhatIsMissing) {
    LevelEditorBase s;
    // An empty table gives a single message instead of one line for each missing kind.
    EXPECT_EQ(s.CheckTable().size(), 1U);
    s.items.emplace_back();
    s.items.emplace_back("b", ItemColor::BLUE, ItemTypes::Simple);
    const auto gaps = s.CheckTable();
    // The BLUE Simple entry covers one colour, so five colours and four power-ups remain, nine
    // lines in all.
    EXPECT_EQ(gaps.size(), 5U + 4U);  // five colours and four power-ups
    EXPECT_NE(std::find(gaps.begin(), gaps.end(), "no Simple kind of colour ORANGE"), gaps.end());
    EXPECT_NE(std::find(gaps.begin(), gaps.end(), "no Extra kind carrying TRIPLE"), gaps.end());
}

}  // namespace
}  // namespace bobblimo
