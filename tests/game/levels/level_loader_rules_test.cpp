/*
 * Feeds short level texts to the LevelData loader and checks the record it leaves behind. The load
 * goes through static functions and fills static members, so the tests read the outcome from
 * LevelData itself and only the status, row count, cub count and level from the returned result.
 * State therefore carries over from one load to the next inside a test, which some tests rely on
 * and others clear with Reset. Cell codes come from the fixture's small item table, not from the
 * shipped settings.
 */
#include "game/levels/LevelData.hpp"
#include "level_test_items.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/storage/MemoryStore.hpp"

#include <gtest/gtest.h>

#include <map>

namespace bobblimo {
namespace {

class LevelLoaderRules : public testing::LoaderFixture {
protected:
    // The fixed seed makes colours drawn for a grid without usable ones the same on each run.
    LevelLoaderRules() : LoaderFixture(7) {}

    // Runs the full loader with the fixture's items and generator. The level number matters only
    // where a Top total is checked, as that total grows with it; the default of 1 gives 6.
    LevelLoadResult Full(std::string_view text, int level = 1) {
        return LevelData::ProcessGameDataFromString(text, level, items, random);
    }
    // Returns the colours so that a position in the vector equals the colour's key. The key check
    // does not stop the walk, so a gap is reported and the colours are still returned for the
    // caller's own comparison.
    static std::vector<ItemColor> Colors() {
        std::vector<ItemColor> out;
        int expectedKey = 0;
        for (const auto& [key, color] : LevelData::colorsDict) {
            EXPECT_EQ(key, expectedKey++) << "colour keys have no gaps";
            out.push_back(color);
        }
        return out;
    }
};

// SIZE promises three rows but the text lists one, so gridRows is 1 while maxRows is 3: the result
// counts rows found, the record keeps the declared size.
TEST_F(LevelLoaderRules, KeywordLinesFillTheRecord) {
    const auto r = Full(
        "MODE 0\nSIZE 11/3\nLIMIT 0/25\nCOLOR LIMIT 4\nSTARS 100/200/300\nPOWERUPS 1/0/1/0\n"
        "1 2 3\n");
    ASSERT_TRUE(r.ok) << r.Describe();
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Top);
    EXPECT_EQ(LevelData::maxCols, 11);
    EXPECT_EQ(LevelData::maxRows, 3);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 25.0F);
    EXPECT_EQ(LevelData::colors, 4);
    EXPECT_EQ(LevelData::star1, 100);
    EXPECT_EQ(LevelData::star2, 200);
    EXPECT_EQ(LevelData::star3, 300);
    EXPECT_EQ(LevelData::powerups, (std::array<int, 4>{1, 0, 1, 0}));
    EXPECT_EQ(r.gridRows, 1);
}

// These are the values Reset leaves, since the fixture calls it just before the test body and
// nothing is loaded here.
TEST_F(LevelLoaderRules, InitialRecordBeforeAnyLoad) {
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 40.0F);
    EXPECT_EQ(LevelData::targetManager, nullptr);
    EXPECT_EQ(LevelData::GetTargetCount(), 0);
    EXPECT_FALSE(LevelData::IsTargetTop());
    EXPECT_FALSE(LevelData::IsTargetCubs());
}

// A cell sits at row * 11 + column. The STARS line does not use up a row, so the 4 in the second
// grid line lands at 1 * 11 + 1 = 12 and the 5 opens the third row at 22.
TEST_F(LevelLoaderRules, GridRowsAreRowMajorWithTheSizeStrideAndKeywordsMayComeBetween) {
    ASSERT_TRUE(Full("SIZE 11/3\nMODE 0\n1 2 3\nSTARS 1/2/3\n  0   4\n5\n").ok);
    EXPECT_EQ(LevelData::map[0], 1);
    EXPECT_EQ(LevelData::map[2], 3);
    EXPECT_EQ(LevelData::map[11], 0);
    EXPECT_EQ(LevelData::map[12], 4);
    EXPECT_EQ(LevelData::map[22], 5);
}

// The first line holds 13 numbers for 11 columns, so its last two, 2 and 3, run on into cells 11
// and 12. The second line restarts at cell 11 and writes one number, which replaces the 2 but
// leaves the 3 standing.
TEST_F(LevelLoaderRules, SurplusNumbersSpillIntoTheNextRowAndAreOverwritten) {
    ASSERT_TRUE(Full("SIZE 11/5\nMODE 0\n1 2 3 4 5 1 2 3 4 5 1 2 3\n5\n").ok);
    EXPECT_EQ(LevelData::map[0], 1);
    EXPECT_EQ(LevelData::map[10], 1);
    EXPECT_EQ(LevelData::map[11], 5);  // the second row's first cell overwrote the spilled 2
    EXPECT_EQ(LevelData::map[12], 3);
}

// Random and unbreakable are also Simple kinds in the item table, so the type alone does not admit
// a colour. The red cub and the last red add nothing because red is already in the set.
TEST_F(LevelLoaderRules, ColourSetTakesSimpleAndCubColoursOnceInOrderOfFirstAppearance) {
    // 3 red, 8 red cub, 1 blue, 7 random, 11 unbreakable, 9 fire, 10 ice, 5 yellow, 3 red again
    ASSERT_TRUE(Full("MODE 0\nSIZE 11/2\n3 8 1 7 11\n9 10 5 3\n").ok);
    EXPECT_EQ(Colors(), (std::vector{ItemColor::RED, ItemColor::BLUE, ItemColor::YELLOW}));
}

TEST_F(LevelLoaderRules, GridWithoutEligibleColoursGetsTheDefaultSet) {
    struct Case {
        int colorLimit;
        std::size_t size;
    };
    // A limit below two still yields yellow and red, and a limit of nine is held to the five
    // colours there are. None of the codes in the grid, 7 11 9 10 12, brings a colour of its own.
    for (const Case c : {Case{0, 2}, Case{2, 2}, Case{3, 3}, Case{5, 5}, Case{9, 5}}) {
        // SetUp runs once for the whole loop, so each case clears what the one before it loaded.
        LevelData::Reset();
        const std::string text = "MODE 0\nSIZE 11/1\nCOLOR LIMIT " + std::to_string(c.colorLimit) + "\n7 11 9 10 12\n";
        ASSERT_TRUE(Full(text).ok);
        const auto colors = Colors();
        // This has to stop the test on a mismatch, because the lines after it index the first two
        // colours directly.
        ASSERT_EQ(colors.size(), c.size) << "colour limit " << c.colorLimit;
        EXPECT_EQ(colors[0], ItemColor::YELLOW);
        EXPECT_EQ(colors[1], ItemColor::RED);
        for (std::size_t i = 2; i < colors.size(); ++i) {
            // From the third colour on the pick is random, so only membership and distinctness can
            // be checked, not the order.
            EXPECT_TRUE(colors[i] == ItemColor::BLUE || colors[i] == ItemColor::GREEN || colors[i] == ItemColor::VIOLET);
            for (std::size_t j = 0; j < i; ++j) EXPECT_NE(colors[i], colors[j]);
        }
    }
}

// With a limit of 3, keys 0 and 1 are the fixed yellow and red, and key 2 is the single drawn
// colour.
TEST_F(LevelLoaderRules, DefaultDrawComesFromTheSeededGenerator) {
    const std::string text = "MODE 0\nSIZE 11/1\nCOLOR LIMIT 3\n7\n";
    std::map<ItemColor, int> seen;
    for (int seed = 1; seed <= 40; ++seed) {
        // Two generators with the same seed are needed because the first load draws from its own
        // and moves it on. The fixture's generator would make the second load start from a
        // different state.
        engine::Random a(static_cast<std::uint64_t>(seed));
        engine::Random b(static_cast<std::uint64_t>(seed));
        ASSERT_TRUE(LevelData::ProcessGameDataFromString(text, 1, items, a).ok);
        const ItemColor first = LevelData::colorsDict.at(2);
        ASSERT_TRUE(LevelData::ProcessGameDataFromString(text, 1, items, b).ok);
        EXPECT_EQ(LevelData::colorsDict.at(2), first) << "same seed, same colours";
        ++seen[first];
    }
    EXPECT_EQ(seen.size(), 3U) << "all of blue, green and violet turn up";
}

// The total steps up at 200, 300 and 400 and stays at 9 from there, with each boundary level
// already in the higher range. The loaded record and the direct lookup must agree.
TEST_F(LevelLoaderRules, TopTotalByLevelNumberIncludingTheRangeStarts) {
    const std::vector<std::pair<int, int>> cases = {
        {1, 6}, {199, 6}, {200, 7}, {201, 7}, {299, 7}, {300, 8}, {301, 8}, {399, 8}, {400, 9}, {401, 9}, {1000, 9}};
    for (const auto& [level, total] : cases) {
        ASSERT_TRUE(Full("MODE 0\nSIZE 11/1\n1\n", level).ok);
        EXPECT_EQ(LevelData::GetTotalTargetCount(), total) << "level " << level;
        EXPECT_EQ(LevelData::TopTargetCountForLevel(level), total);
    }
}

// Codes 8 and 13 are both cubs, so the first grid has three. The second grid has two, reported in
// the result, yet level 5 keeps the Top total of 6.
TEST_F(LevelLoaderRules, RescuePetsTotalIsTheCubCountAndCubsCountUnderOtherGoalsToo) {
    auto r = Full("MODE 2\nSIZE 11/2\n8 1 13\n0 8 0\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.cubs, 3);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 3);
    EXPECT_TRUE(LevelData::IsTargetCubs());

    r = Full("MODE 0\nSIZE 11/2\n8 1 13\n", 5);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.cubs, 2);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 6) << "a Top level keeps its own total";
}

// A Round goal has a total of 1 and a count of 0 after loading, so even three stars do not
// complete it. The grid has no cubs, and the loader must not complain about that outside a rescue
// level.
TEST_F(LevelLoaderRules, RoundGoalStartsIncompleteUntilTheFieldIsCounted) {
    ASSERT_TRUE(Full("MODE 1\nSIZE 11/1\n1 12 1\n").ok);
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Round);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 1);
    EXPECT_EQ(LevelData::GetTargetCount(), 0);
    EXPECT_FALSE(LevelData::CheckTargetComplete(3));
    EXPECT_FALSE(log.Contains("Please add some cubs to the level!"));
}

// The first number, 7, has no effect on the stored amount. Setting a negative amount afterwards is
// held at zero.
TEST_F(LevelLoaderRules, LimitStoresTheAmountAndIgnoresTheKind) {
    ASSERT_TRUE(Full("MODE 0\nSIZE 11/1\nLIMIT 7/30\n1\n").ok);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 30.0F);
    LevelData::SetLimitAmount(-3.0F);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 0.0F);
}

// The COLOR LIMIT line contains the word LIMIT and comes second here, so a loose keyword match
// would replace the 30 moves with 4.
TEST_F(LevelLoaderRules, ColorLimitIsNeverTakenForLimit) {
    ASSERT_TRUE(Full("MODE 0\nSIZE 11/1\nLIMIT 0/30\nCOLOR LIMIT 4\n1\n").ok);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 30.0F);
    EXPECT_EQ(LevelData::colors, 4);
}

// A carriage return left on a line would cling to its last piece, such as the 3 of STARS or the
// final 8 of the grid, so both of those are checked.
TEST_F(LevelLoaderRules, CrLfTextsLoad) {
    const auto r = Full("MODE 2\r\nSIZE 11/2\r\nSTARS 1/2/3\r\n8 1 1\r\n1 8\r\n");
    ASSERT_TRUE(r.ok) << r.Describe();
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 2);
    EXPECT_EQ(LevelData::star3, 3);
}

// The doubled slash in STARS leaves an empty piece that is skipped, so 20 is still the second star
// value and not the third.
TEST_F(LevelLoaderRules, NumbersAllowSignsAndSpacesAroundPieces) {
    ASSERT_TRUE(Full("MODE  +2 \nSIZE 11 / 3\nSTARS  10 //20/ 30\n8\n").ok);
    EXPECT_TRUE(LevelData::IsTargetCubs());
    EXPECT_EQ(LevelData::maxRows, 3);
    EXPECT_EQ(LevelData::star2, 20);
}

// The second text has only SIZE and one row, so goal, limit, stars and power-ups come from the
// first load. The grid and the cub count are rebuilt instead: cells 11 and 33 held 1 and 3 before
// and are now 0.
TEST_F(LevelLoaderRules, MissingLinesKeepThePreviousLoadsValues) {
    ASSERT_TRUE(Full("MODE 2\nSIZE 11/4\nLIMIT 0/22\nSTARS 5/6/7\nPOWERUPS 1/1/1/1\n8 8\n1 1\n2 2\n3 3\n").ok);
    ASSERT_TRUE(Full("SIZE 11/1\n1\n").ok);
    EXPECT_TRUE(LevelData::IsTargetCubs()) << "no MODE line: the goal stays";
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 0) << "and its total is this load's cub count";
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 22.0F);
    EXPECT_EQ(LevelData::star3, 7);
    EXPECT_EQ(LevelData::powerups[3], 1);
    EXPECT_EQ(LevelData::map[11], 0) << "rows not listed again are empty";
    EXPECT_EQ(LevelData::map[33], 0);
}

// The full load first fills grid, stars and size, so that the short reader can be seen to leave
// them alone. The colour set is the exception: it is emptied although the text says nothing about
// colours.
TEST_F(LevelLoaderRules, ShortReaderAppliesOnlyTheModeAndClearsTheColours) {
    ASSERT_TRUE(Full("MODE 0\nSIZE 11/1\nSTARS 1/2/3\n3 1\n").ok);
    ASSERT_FALSE(LevelData::colorsDict.empty());
    const auto r = LevelData::ProcesDataFromString("MODE 2\n", 4);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
    EXPECT_TRUE(LevelData::colorsDict.empty());
    EXPECT_EQ(LevelData::map[0], 3);
    EXPECT_EQ(LevelData::star3, 3);
    EXPECT_EQ(LevelData::maxRows, 1);
}

// Neither the malformed SIZE nor the line of words makes the load fail, since this reader acts on
// MODE alone.
TEST_F(LevelLoaderRules, ShortReaderIgnoresGridAndOtherLines) {
    ASSERT_TRUE(LevelData::ProcesDataFromString("SIZE x\nMODE 1\nnot a grid\n", 3).ok);
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Round);
}

TEST_F(LevelLoaderRules, ResourceEntriesAskTwiceAndReadOpenLevel) {
    int asked = 0;
    const LevelData::TextSource flaky = [&asked](const std::string& path) -> std::optional<std::string> {
        ++asked;
        if (asked == 1) return std::nullopt;  // missing on the first request only
        return path == "Levels/1" ? std::optional<std::string>("MODE 2\nSIZE 11/2\n8 8\n") : std::nullopt;
    };
    engine::MemoryStore store;  // "OpenLevel" absent means level 1
    // Starting at -1 shows whether the callback ran at all; it receives the row count first, then
    // the columns.
    int rows = -1;
    int cols = -1;
    const auto r = LevelData::LoadLevel([&](int r2, int c2) { rows = r2; cols = c2; }, store, flaky, items, random);
    ASSERT_TRUE(r.ok) << r.Describe();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cols, 11);

    store.SetInt("OpenLevel", 57);
    std::string askedPath;
    // Keeps the path it was asked for, so the test can see that the level number becomes the last
    // part of the resource name.
    const LevelData::TextSource recorder = [&askedPath](const std::string& path) -> std::optional<std::string> {
        askedPath = path;
        return "MODE 1\n";
    };
    EXPECT_EQ(LevelData::GetTargetOnLevel(57, recorder), TargetType::Round);
    EXPECT_EQ(askedPath, "Levels/57");
}

// Two cubs give a total of 2. Reaching it is not enough with zero stars, and taking one off again
// undoes completion even with a star.
TEST_F(LevelLoaderRules, CheckTargetCompleteNeedsTheRecordAndAStar) {
    ASSERT_TRUE(Full("MODE 2\nSIZE 11/1\n8 13\n").ok);
    LevelData::AddTargetCount(2);
    EXPECT_FALSE(LevelData::CheckTargetComplete(0));
    EXPECT_TRUE(LevelData::CheckTargetComplete(1));
    LevelData::subtracTargetCount(1);
    EXPECT_FALSE(LevelData::CheckTargetComplete(1));
    EXPECT_EQ(LevelData::GetTargetCount(), 1);
}

}  // namespace
}  // namespace bobblimo
