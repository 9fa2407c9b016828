/*
 * Feeds broken, unusual and absent level texts to the LevelData loaders and checks both the answer
 * and what is left behind. One table of broken texts drives two tests: the first compares line,
 * reason and log entry, the second checks that a refused text leaves the level in play untouched.
 * LevelData keeps its record in static members, so a level loaded by one call is still there for
 * the next, and several tests build on that. The remaining tests cover byte-order marks, repeated
 * keywords, an absent text, an empty item table and the short reader.
 */
#include "game/levels/LevelData.hpp"
#include "level_test_items.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

namespace bobblimo {
namespace {

// The line counts from 1, and the message is a part to be found in the full reason, not the whole
// of it.
struct BrokenText {
    const char* name;
    std::string text;
    int line;
    const char* message;
};

std::string Rows(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "1 1 1 1 1 1 1 1 1 1 1\n";
    return out;
}

const std::vector<BrokenText>& Broken() {
    static const std::vector<BrokenText> cases = {
        {"piece not a number", "MODE 0\nSIZE 11/2\n1 x 1\n", 3, "\"x\" is not a cell code"},
        {"keyword value not a number", "MODE zero\nSIZE 11/2\n1\n", 1, "MODE: \"zero\" is not a whole number"},
        {"too few numbers", "MODE 0\nSIZE 11\n1\n", 2, "SIZE: needs 2 numbers"},
        {"stars need three", "MODE 0\nSIZE 11/1\nSTARS 10/20\n1\n", 3, "STARS: needs 3 numbers"},
        {"powerups need four", "MODE 0\nSIZE 11/1\nPOWERUPS 1/1/1\n1\n", 3, "POWERUPS: needs 4 numbers"},
        {"empty limit", "MODE 0\nSIZE 11/1\nLIMIT \n1\n", 3, "LIMIT: needs 2 numbers"},
        {"code past the table", "MODE 0\nSIZE 11/1\n1 14 1\n", 3, "cell code 14 is outside the item table (0..13)"},
        {"negative code", "MODE 0\nSIZE 11/1\n1 -1\n", 3, "cell code -1 is outside the item table"},
        {"cell past the array", "MODE 0\nSIZE 11/70\n" + Rows(70) + "1\n", 73, "falls past the 770 cells"},
        {"grid before size", "MODE 0\n1 1 1\nSIZE 11/1\n", 2, "grid row before the SIZE line"},
        {"unknown goal", "MODE 3\nSIZE 11/1\n1\n", 1, "MODE: unknown goal 3"},
        {"too wide", "MODE 0\nSIZE 12/1\n1\n", 2, "SIZE: 12 columns"},
        {"narrower than the field", "MODE 0\nSIZE 7/2\n1 1 1 1 1 1 1\n", 2, "SIZE: 7 columns, a level is 11"},
        {"empty file", "", 1, "the level text is empty"},
        {"only empty lines", "\n\n\n", 1, "the level text is empty"},
        {"no grid rows", "MODE 0\nSIZE 11/3\nLIMIT 0/20\nSTARS 1/2/3\n", 4, "no grid rows"},
        {"moves without end", "MODE 0\nSIZE 11/1\nLIMIT 0/2147483647\n1\n", 3, "LIMIT: 2147483647 moves, a level has 1 to 999"},
        {"no moves", "MODE 0\nSIZE 11/1\nLIMIT 0/0\n1\n", 3, "LIMIT: 0 moves"},
        {"negative moves", "MODE 0\nSIZE 11/1\nLIMIT 0/-5\n1\n", 3, "LIMIT: -5 moves"},
        {"thresholds past the bar", "MODE 0\nSIZE 11/1\nSTARS 100/200/2000000000\n1\n", 3,
         "STARS: 2000000000 points, a threshold is 0 to 10000000"},
        {"negative threshold", "MODE 0\nSIZE 11/1\nSTARS -1/200/300\n1\n", 3, "STARS: -1 points"},
        {"line past the limit", "MODE 0\nSIZE 11/1\n" + std::string(5000, '1') + "\n", 3, "line is longer than 4096"},
        {"keyword line past the limit", "MODE 0\n" + [] { std::string t = "SIZE "; for (int i = 0; i < 2000; ++i) t += "SIZE"; return t; }() + "\n", 2,
         "line is longer than"},
        {"text past the limit", "MODE 0\nSIZE 11/1\n" + Rows(12000), 11917, "longer than 256 KiB"},
        {"too many rows", "MODE 0\nSIZE 11/71\n1\n", 2, "SIZE: 71 rows"},
        {"keyword glued to digit", "MODE0\nSIZE 11/1\n1\n", 1, "\"MODE0\" is not a cell code"},
        {"lone carriage return", "MODE 0\r\nSIZE 11/1\r\n\r\n1\r\n", 3, "\"\\r\" is not a cell code"},
        {"lower-case keyword", "mode 0\nSIZE 11/1\n1\n", 1, "\"mode\" is not a cell code"},
        {"number too big", "MODE 0\nSIZE 11/1\nLIMIT 0/99999999999\n1\n", 3, "is not a whole number"},
        {"tab between codes", "MODE 0\nSIZE 11/1\n1\t2\n", 3, "\"1\\t2\" is not a cell code"},
        {"line numbers count empty lines", "MODE 0\n\n\nSIZE 11/1\n\n1 99\n", 6, "cell code 99"},
    };
    return cases;
}

class LevelLoaderFailures : public testing::LoaderFixture {
protected:
    LevelLoaderFailures() : LoaderFixture(3) {}
};

TEST_F(LevelLoaderFailures, EachBrokenTextFailsWithItsLineAndReason) {
    for (const auto& c : Broken()) {
        SCOPED_TRACE(c.name);
        // The log must be emptied for each case, or an entry from an earlier one with the same
        // line number would satisfy the check below.
        log.ClearCapture();
        const auto r = LevelData::ProcessGameDataFromString(c.text, 42, items, random);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.level, 42);
        EXPECT_EQ(r.line, c.line);
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        EXPECT_TRUE(log.Contains("Level 42, line " + std::to_string(c.line) + ": ")) << "logged with level and line";
    }
}

// The width of the level before must not stand in for a SIZE line this text lacks.
TEST_F(LevelLoaderFailures, AGridRowBeforeSizeFailsOnEveryLevelOfARun) {
    // A level that loads leaves a width of 11 behind, which the next two texts could wrongly pick
    // up.
    ASSERT_TRUE(LevelData::ProcessGameDataFromString("MODE 0\nSIZE 11/1\n1 2\n", 1, items, random).ok);
    const auto second = LevelData::ProcessGameDataFromString("MODE 0\n1 1 1\nSIZE 11/1\n", 2, items, random);
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.line, 2);
    EXPECT_NE(second.message.find("grid row before the SIZE line"), std::string::npos);
    // Here no SIZE line follows at all, and the load before was itself a failure, so neither a
    // good nor a refused text may lend its width.
    const auto third = LevelData::ProcessGameDataFromString("MODE 0\n1 1 1\n", 3, items, random);
    EXPECT_FALSE(third.ok) << "a text without any SIZE line";
}

// Editors on some systems start a UTF-8 file with a byte-order mark; the first line still counts.
TEST_F(LevelLoaderFailures, AByteOrderMarkAtTheStartIsSkipped) {
    const auto r = LevelData::ProcessGameDataFromString("\xEF\xBB\xBFMODE 2\nSIZE 11/1\n8 1\n", 1, items, random);
    ASSERT_TRUE(r.ok) << r.Describe();
    EXPECT_TRUE(LevelData::IsTargetCubs());
    // The short reader skips the mark as well: the goal moves from the cubs to Round, which it
    // could only learn from the first line.
    EXPECT_TRUE(LevelData::ProcesDataFromString("\xEF\xBB\xBFMODE 1\n", 1).ok);
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Round);
    // The literal is split in two because a hex escape takes in as many hex digits as follow, and
    // the 1 would become part of it.
    const auto inside = LevelData::ProcessGameDataFromString("MODE 0\nSIZE 11/1\n\xEF\xBB\xBF" "1\n", 1, items, random);
    EXPECT_FALSE(inside.ok) << "only at the very start";
    EXPECT_EQ(inside.line, 3);
}

// A long line of repeated keywords is read in one pass (below the line limit) and gives its numbers.
TEST_F(LevelLoaderFailures, RepeatedKeywordsAreAllRemoved) {
    std::string line = "MODE ";
    // The line comes to 5 + 3600 + 2 = 3607 bytes, under the limit of 4096. With each keyword
    // taken out, the 2 is left as the goal.
    for (int i = 0; i < 900; ++i) line += "MODE";
    line += " 2";
    const auto r = LevelData::ProcessGameDataFromString(line + "\nSIZE 11/1\n8\n", 1, items, random);
    ASSERT_TRUE(r.ok) << r.Describe();
    EXPECT_TRUE(LevelData::IsTargetCubs());
}

TEST_F(LevelLoaderFailures, AFailedLoadLeavesTheRecordAsItWas) {
    ASSERT_TRUE(LevelData::ProcessGameDataFromString("MODE 2\nSIZE 11/2\nLIMIT 0/33\nSTARS 1/2/3\n8 1\n3 3\n", 1,
                                                     items, random)
                    .ok);
    // Moves the count off zero, so a goal record replaced by a fresh one would be noticed.
    LevelData::AddTargetCount(1);
    // Copies, not references, as the comparison has to be with the state before the failed loads.
    const auto mapBefore = LevelData::map;
    const auto colorsBefore = LevelData::colorsDict;
    for (const auto& c : Broken()) {
        SCOPED_TRACE(c.name);
        if (std::string_view(c.name) == "grid before size") continue;  // the earlier SIZE serves it
        ASSERT_FALSE(LevelData::ProcessGameDataFromString(c.text, 1, items, random).ok);
        EXPECT_EQ(LevelData::map, mapBefore);
        EXPECT_EQ(LevelData::colorsDict, colorsBefore);
        EXPECT_TRUE(LevelData::IsTargetCubs());
        EXPECT_EQ(LevelData::GetTargetCount(), 1) << "the goal record in play is not replaced";
        // The 33 comes from the LIMIT line of the good level, and the rows and the third threshold
        // below come from its SIZE and STARS lines.
        EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 33.0F);
        EXPECT_EQ(LevelData::maxRows, 2);
        EXPECT_EQ(LevelData::star3, 3);
    }
}

TEST_F(LevelLoaderFailures, MissingResourceFailsAfterTheSecondRequestAndSkipsTheCallback) {
    int asked = 0;
    // Stands in for a store that has no text at all and counts how often it is asked.
    const LevelData::TextSource none = [&asked](const std::string&) -> std::optional<std::string> {
        ++asked;
        return std::nullopt;
    };
    const auto r = LevelData::LoadDataFromLocal(9, none, items, random);
    EXPECT_FALSE(r.ok);
    // The loader asks a second time before it gives up. The count is checked here because the
    // calls below use the same source.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(log.Contains("Level 9: level text \"Levels/9\" not found"));

    EXPECT_FALSE(LevelData::LoadLevel(9, none).ok);
    // With no text to read, the goal comes back as Top.
    EXPECT_EQ(LevelData::GetTargetOnLevel(9, none), TargetType::Top);
}

TEST_F(LevelLoaderFailures, EmptyItemTableFails) {
    // The empty braces are the item table. Mode, size and grid are valid, so the table is the one
    // thing left to fail on, and even code 0 is refused.
    const auto r = LevelData::ProcessGameDataFromString("MODE 0\nSIZE 11/1\n0\n", 1, {}, random);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("item table is empty"), std::string::npos);
}

TEST_F(LevelLoaderFailures, ShortReaderFailsOnlyOnItsModeLine) {
    // Sets a goal beforehand, so the last check can tell that the refused MODE line did not change
    // it.
    LevelData::SetTarget(TargetType::RescuePets);
    const auto r = LevelData::ProcesDataFromString("SIZE 11/1\nMODE 9\n", 5);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    EXPECT_TRUE(LevelData::IsTargetCubs());
}

}  // namespace
}  // namespace bobblimo
