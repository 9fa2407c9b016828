// The simulator's command line: what each option sets, and the one-line error of each bad form.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/sim/SimOptions.hpp"

namespace bobblimo::sim {
namespace {

// Runs the command-line parser on argument lists without starting a simulation. The parser returns
// either filled options or an error text, and the two groups of tests follow that split: good
// lines go through a helper that reports an unexpected error and falls back to default options,
// while bad lines come from a table of arguments and expected error fragments. The fallback lets a
// test go on to its own checks after the failure is recorded.
SimOptions Parsed(const std::vector<std::string>& args) {
    auto result = ParseSimOptions(args);
    if (const auto* error = std::get_if<std::string>(&result)) ADD_FAILURE() << *error;
    return std::holds_alternative<SimOptions>(result) ? std::get<SimOptions>(result) : SimOptions{};
}

// Both shot forms go into one list, because the shots are fired in the order given; two separate
// lists would lose how they interleave. Each entry has either its point or its cell filled. The
// value "1.5,-2" also shows that a minus inside a value is not taken for an option.
TEST(SimOptions, ShotsKeepTheirOrderWhetherPointsOrCells) {
    const SimOptions o = Parsed({"--level", "3", "--shot", "1.5,-2", "--shot-cell", "4,7", "--shot", "0,3"});
    ASSERT_EQ(o.shots.size(), 3U);
    ASSERT_TRUE(o.shots[0].point);
    EXPECT_FLOAT_EQ(o.shots[0].point->x, 1.5F);
    EXPECT_FLOAT_EQ(o.shots[0].point->y, -2.0F);
    ASSERT_TRUE(o.shots[1].cell);
    EXPECT_EQ(o.shots[1].cell->row, 4);
    EXPECT_EQ(o.shots[1].cell->col, 7);
    ASSERT_TRUE(o.shots[2].point);
}

TEST(SimOptions, EveryOptionLandsInItsField) {
    const SimOptions o = Parsed({"--level-file", "x/12.txt", "--number", "5", "--assets", "a", "--seed", "99", "--queue",
                                 "RED,BLUE", "--auto", "4", "--boost", "AimBoost", "--max-frames", "100", "--json"});
    // The fallbacks differ from the expected values, so an option that was dropped shows up as a
    // mismatch instead of an exception from an empty optional.
    EXPECT_EQ(o.levelFile.value_or(""), "x/12.txt");
    EXPECT_EQ(o.number.value_or(0), 5);
    EXPECT_EQ(o.assets.value_or(""), "a");
    EXPECT_EQ(o.seed, 99U);
    EXPECT_EQ(o.queue, (std::vector<std::string>{"RED", "BLUE"}));
    EXPECT_EQ(o.autoShots.value_or(-1), 4);
    EXPECT_EQ(o.boosts, std::vector<std::string>{"AimBoost"});
    EXPECT_EQ(o.maxFrames, 100);
    EXPECT_TRUE(o.json);
}

TEST(SimOptions, DefaultsAreSeedOneAndNoShots) {
    const SimOptions o = Parsed({"--level", "1"});
    EXPECT_EQ(o.seed, 1U);
    EXPECT_TRUE(o.shots.empty());
    // An empty optional means no automatic shots were asked for at all.
    EXPECT_FALSE(o.autoShots);
    EXPECT_FALSE(o.untilEnd);
    EXPECT_FALSE(o.json);
}

// One refused command line, with a fragment that its error text must contain.
struct BadLine {
    std::vector<std::string> args;
    std::string error;
};

class SimOptionsErrors : public ::testing::TestWithParam<BadLine> {};

// Matching a fragment leaves the rest of the wording free, but the text must hold no line break.
TEST_P(SimOptionsErrors, GiveOneClearLine) {
    const auto result = ParseSimOptions(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    const std::string& error = std::get<std::string>(result);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The rows cover missing, malformed and conflicting options. Numbers must be used up whole, so
// "2x" is refused and not read as 2. Colour names are case-sensitive, and the gap in "RED,,BLUE"
// counts as an empty colour name instead of being skipped. Cells are checked for range already
// here: column 11 and row -1 fail before any level is loaded.
INSTANTIATE_TEST_SUITE_P(
    Table, SimOptionsErrors,
    ::testing::Values(BadLine{{"--level", "1", "--fly"}, "unknown option '--fly'"},
                      BadLine{{}, "give exactly one of --level N and --level-file PATH"},
                      BadLine{{"--level", "1", "--level-file", "a.txt"}, "give exactly one of"},
                      BadLine{{"--level"}, "--level needs a value"},
                      BadLine{{"--level", "0"}, "is not a positive whole number"},
                      BadLine{{"--level", "2x"}, "is not a positive whole number"},
                      BadLine{{"--level", "1", "--seed", "-3"}, "--seed: '-3' is not a whole number"},
                      BadLine{{"--level", "1", "--queue", "RED,,BLUE"}, "unknown colour ''"},
                      BadLine{{"--level", "1", "--queue", "red"}, "unknown colour 'red'"},
                      BadLine{{"--level", "1", "--shot", "1,2,3"}, "--shot needs X,Y"},
                      BadLine{{"--level", "1", "--shot", "a,2"}, "--shot needs X,Y"},
                      BadLine{{"--level", "1", "--shot-cell", "2,11"}, "--shot-cell needs R,C"},
                      BadLine{{"--level", "1", "--shot-cell", "-1,3"}, "--shot-cell needs R,C"},
                      BadLine{{"--level", "1", "--boost", "Turbo"}, "unknown boost 'Turbo'"},
                      BadLine{{"--level", "1", "--auto", "2", "--until-end"}, "not both"},
                      BadLine{{"--level", "1", "--number", "3"}, "--number goes with --level-file"},
                      BadLine{{"--check", "d", "--level", "1"}, "--check takes only a folder"}));

// The whole stem must be digits; the folder part is ignored. "12a" gives no number rather than 12,
// so a file with an odd name is not mistaken for a numbered level.
TEST(SimOptions, LevelNumberComesFromAPlainNumberedFileName) {
    EXPECT_EQ(NumberFromFileName("assets/Levels/12.txt").value_or(0), 12);
    EXPECT_FALSE(NumberFromFileName("assets/Levels/twelve.txt"));
    EXPECT_FALSE(NumberFromFileName("12a.txt"));
}

}  // namespace
}  // namespace bobblimo::sim
