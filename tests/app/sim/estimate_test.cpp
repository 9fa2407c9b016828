// The difficulty estimate: the human-like player's choice and aim, plays spread over worker
// processes, and the figures drawn from many plays.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/sim/EstimatePool.hpp"
#include "app/sim/EstimateReport.hpp"
#include "app/sim/EstimateRun.hpp"
#include "app/sim/NoisyPlayer.hpp"

#include <nlohmann/json.hpp>

namespace bobblimo::sim {
namespace {

// Checks the difficulty estimate in layers, from one choice up to whole plays. Noise and choices
// come from generators with fixed seeds, so the statistical bounds meet the same draws on each run
// and cannot fail by chance. Report figures are checked on plays made by hand, where the right
// answer can be worked out on paper. The pool tests then play a real level file with different
// worker counts and compare outcomes through the text line that a worker's result travels in.
SimOptions FixtureLevel() {
    SimOptions o;
    o.levelFile = std::string(BOBBLIMO_TEST_DIR) + "/fixtures/estimate/7.txt";
    return o;
}

// Tallies which index is chosen over many draws from one generator. The checked at() throws when
// Choose returns an index outside 0 to 5, so a stray result fails the test instead of writing past
// the array. Ratings passed here must not number more than six.
std::array<int, 6> Picks(const std::vector<int>& ratings, float skill, int draws) {
    engine::Random random(11);
    std::array<int, 6> count{};
    for (int i = 0; i < draws; ++i) ++count.at(NoisyPlayer::Choose(ratings, skill, random));
    return count;
}

// The ratings are out of order on purpose, so the counts must follow the values and not the
// positions. Index 1, rated 0, is a legal aim that brings nothing down and must still rank below
// index 3, rated 10, while the two rated -1 must not be drawn once in 4000.
TEST(NoisyPlayerChoice, NeverTakesARefusedAimAndPrefersWhatBringsMoreDown) {
    const std::vector<int> ratings{-1, 0, 2000, 10, -1, 5000};  // -1: over a button
    const auto count = Picks(ratings, NoisyPlayer::kDefaultSkill, 4000);
    EXPECT_EQ(count[0], 0);
    EXPECT_EQ(count[4], 0);
    EXPECT_GT(count[5], count[2]);
    EXPECT_GT(count[2], count[3]);
    EXPECT_GT(count[3], count[1]);
    EXPECT_GT(count[2], 80) << "a good shot that is not the best is still taken now and then";
}

// The best shot, 3000, has a close rival at 2000, so skill decides how often the two are confused.
// The expert must take the best in more than 85% of 2000 draws; the beginner must stay under 65%,
// yet still favour it over the rival.
TEST(NoisyPlayerChoice, AnExpertAlmostAlwaysTakesTheBestShotAndABeginnerOftenMissesIt) {
    const std::vector<int> ratings{10, 20, 2000, 3000, 0, 10};
    const auto expert = Picks(ratings, 1.0F, 2000);
    const auto beginner = Picks(ratings, 0.0F, 2000);
    EXPECT_GT(expert[3], 1700);
    EXPECT_LT(beginner[3], 1300);
    EXPECT_GT(beginner[3], beginner[2]);
}

TEST(NoisyPlayerAim, TheReleaseSpreadsLessWithSkillAndTurnsAboutTheLauncher) {
    EXPECT_GT(NoisyPlayer::AngleSpread(0.0F), NoisyPlayer::AngleSpread(0.5F));
    EXPECT_GT(NoisyPlayer::AngleSpread(0.5F), NoisyPlayer::AngleSpread(1.0F));
    EXPECT_GT(NoisyPlayer::AngleSpread(1.0F), 0.0F) << "nobody releases perfectly";
    // A skill below the range counts as 0 and does not widen the spread further.
    EXPECT_EQ(NoisyPlayer::AngleSpread(-3.0F), NoisyPlayer::AngleSpread(0.0F));

    const engine::Vec2 launcher{1.0F, -5.0F};
    // The point lies (0, 5) from the launcher. A quarter turn anticlockwise makes that (-5, 0),
    // and adding the launcher back gives (-4, -5). Turning about the origin would give another
    // point.
    const engine::Vec2 turned = NoisyPlayer::Turned(launcher, {1.0F, 0.0F}, 90.0F);
    EXPECT_NEAR(turned.x, -4.0F, 1e-4F);
    EXPECT_NEAR(turned.y, -5.0F, 1e-4F);
    // A turn must keep the distance to the launcher, so that noise changes the direction of a shot
    // and not its reach.
    const engine::Vec2 slight = NoisyPlayer::Turned(launcher, {3.0F, 2.0F}, -2.0F);
    EXPECT_NEAR(engine::Vec2::Distance(slight, launcher), engine::Vec2::Distance({3.0F, 2.0F}, launcher), 1e-4F);
    EXPECT_GT(slight.x, 3.0F) << "a negative turn goes clockwise";
}

TEST(NoisyPlayerAim, TheNoiseIsCentredWithUnitSpread) {
    engine::Random random(5);
    double sum = 0.0;
    double squares = 0.0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const double x = NoisyPlayer::Normal(random);
        sum += x;
        squares += x * x;
    }
    // With 20000 draws the mean of a unit normal has a standard error of about 0.007, so 0.03
    // leaves more than four of them. The spread is taken about zero, which works because the mean
    // is held near zero here.
    EXPECT_NEAR(sum / kDraws, 0.0, 0.03);
    EXPECT_NEAR(std::sqrt(squares / kDraws), 1.0, 0.03);
}

TEST(EstimateReport, PercentilesByNearestRank) {
    const std::vector<int> ten{7, 1, 3, 10, 2, 5, 4, 9, 6, 8};
    struct Case {
        double p;
        int expected;
    };
    // Nearest rank takes the value at position ceil(p / 100 * n) of the sorted list, so the result
    // is a value that really occurred. For p85 of ten values that is ceil(8.5) = 9, giving 9. At
    // p0 the rank would be 0 and is raised to 1. The input is shuffled, so Percentile cannot rely
    // on its order.
    for (const Case c : {Case{10, 1}, Case{50, 5}, Case{85, 9}, Case{90, 9}, Case{100, 10}, Case{0, 1}})
        EXPECT_EQ(EstimateReport::Percentile(ten, c.p), c.expected) << "p" << c.p;
    EXPECT_EQ(EstimateReport::Percentile({}, 50), 0);
    EXPECT_EQ(EstimateReport::Percentile({42}, 90), 42);
}

TEST(EstimateReport, FiguresFromAHandMadeSetOfPlays) {
    std::vector<RunOutcome> runs;
    const auto add = [&](std::uint64_t seed, const char* end, int stars, int score, int moves) {
        RunOutcome r;
        r.seed = seed;
        r.end = end;
        r.stars = stars;
        r.score = score;
        r.movesUsed = moves;
        r.endScore = score / 2;
        r.budget = 10;
        // Fault depends on how the play ended, so it may be asked once end is set. Of these five
        // plays it holds for the stuck one.
        if (r.Fault()) r.detail = "shot 3 did not resolve";
        runs.push_back(r);
    };
    add(1, "won", 3, 1500, 6);
    add(2, "won", 1, 700, 9);
    add(3, "lost", 0, 400, 10);
    add(4, "won", 2, 1000, 8);
    add(5, "stuck", 0, 300, 4);
    const auto j = nlohmann::json::parse(EstimateReport::Json(7, "Top", 0.5F, runs));
    EXPECT_EQ(j["runs"], 5);
    EXPECT_EQ(j["wins"], 3);
    EXPECT_DOUBLE_EQ(j["win_rate"].get<double>(), 0.6);
    // Two plays have no stars, but the stuck one is left out of this count, so only the lost one
    // is here. The mean below still divides by all five: (3 + 1 + 0 + 2 + 0) / 5 = 1.2.
    EXPECT_EQ(j["stars"]["0"], 1);
    EXPECT_EQ(j["stars"]["1"], 1);
    EXPECT_EQ(j["stars"]["2"], 1);
    EXPECT_EQ(j["stars"]["3"], 1);
    EXPECT_DOUBLE_EQ(j["mean_stars"].get<double>(), 1.2);
    // The stuck play's 4 moves are left out, as its turn count says nothing of the level: (6 + 9 +
    // 10 + 8) / 4 = 8.25. With them the mean would be 7.4.
    EXPECT_DOUBLE_EQ(j["moves_used"]["mean"].get<double>(), 8.25);
    EXPECT_EQ(j["moves_used"]["p10"], 6);
    EXPECT_EQ(j["moves_used"]["p90"], 10);
    EXPECT_EQ(j["score"]["p50"], 700);
    EXPECT_EQ(j["win_score"]["p50"], 1000);
    EXPECT_EQ(j["win_score"]["p85"], 1500);
    // The lowest end score among the wins, 700 / 2 = 350. The lost and stuck plays ended at 200
    // and 150 and must not pull it down.
    EXPECT_EQ(j["goal_score_min"], 350);
    EXPECT_EQ(j["turns_never_ended"], 1);
    ASSERT_EQ(j["faults"].size(), 1U);
    EXPECT_EQ(j["faults"][0]["seed"], 5);
    EXPECT_EQ(j["faults"][0]["detail"], "shot 3 did not resolve");
    EXPECT_EQ(j["each"].size(), 5U);
}

TEST(EstimateRun, AnOutcomeSurvivesItsTripThroughAWorkerLine) {
    RunOutcome r;
    r.seed = 123456789012345ULL;
    r.end = "stuck";
    r.stars = 0;
    r.score = 990;
    r.endScore = 800;
    r.movesUsed = 7;
    r.budget = 20;
    // Quotes and a line break have to be escaped, since a raw break would split one outcome into
    // two lines for the reader.
    r.detail = "shot 7 at (\"x\") did not\nresolve";
    const std::string line = r.Line();
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one run, one line";
    const auto back = RunOutcome::Parse(line);
    ASSERT_TRUE(back.has_value());
    // Comparing the lines again covers whatever the line carries without naming the fields here.
    // Text that lacks fields or is not JSON must give nullopt, not a half-filled outcome.
    EXPECT_EQ(back->Line(), line);
    EXPECT_FALSE(RunOutcome::Parse("{\"seed\":1}").has_value());
    EXPECT_FALSE(RunOutcome::Parse("not json").has_value());
}

TEST(EstimatePool, APlayDependsOnlyOnItsSeedNotOnTheWorkers) {
    const SimOptions level = FixtureLevel();
    const auto alone = EstimatePool::Play(level, 1, 4, NoisyPlayer::kDefaultSkill, 1);
    const auto shared = EstimatePool::Play(level, 1, 4, NoisyPlayer::kDefaultSkill, 3);
    // Starts at seed 3, so its plays 0 and 1 must equal plays 2 and 3 of the first batch. This
    // catches state that leaks from one play into the next in the same worker.
    const auto later = EstimatePool::Play(level, 3, 2, NoisyPlayer::kDefaultSkill, 2);
    ASSERT_EQ(alone.size(), 4U);
    ASSERT_EQ(shared.size(), 4U);
    ASSERT_EQ(later.size(), 2U);
    for (std::size_t i = 0; i < alone.size(); ++i) {
        // Outcomes come back in seed order, whichever worker finishes first.
        EXPECT_EQ(alone[i].seed, i + 1);
        EXPECT_EQ(alone[i].Line(), shared[i].Line());
        if (i >= 2) {
            EXPECT_EQ(alone[i].Line(), later[i - 2].Line());
        }
    }
    for (const RunOutcome& r : alone) {
        EXPECT_FALSE(r.Fault()) << r.Line();
        EXPECT_LE(r.movesUsed, r.budget);
        EXPECT_GE(r.movesUsed, 1);
        if (r.Won()) {
            EXPECT_GE(r.stars, 1);
        } else {
            EXPECT_EQ(r.stars, 0);
            EXPECT_EQ(r.movesUsed, r.budget) << "a lost level has spent every move";
        }
    }
}

// A level that fails to load still yields one outcome for each play asked for, so callers can
// count on the size and find the reason in detail.
TEST(EstimatePool, ALevelThatCannotStartIsAnErrorForEveryPlay) {
    SimOptions o;
    o.levelFile = std::string(BOBBLIMO_TEST_DIR) + "/fixtures/no_such_level.txt";
    const auto runs = EstimatePool::Play(o, 1, 2, NoisyPlayer::kDefaultSkill, 2);
    ASSERT_EQ(runs.size(), 2U);
    for (const RunOutcome& r : runs) {
        EXPECT_EQ(r.end, "error");
        EXPECT_NE(r.detail.find("cannot read the level file"), std::string::npos) << r.detail;
    }
}

}  // namespace
}  // namespace bobblimo::sim
