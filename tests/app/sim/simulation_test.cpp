// The simulator on the real game scene: scripted shots, the launcher queue, the built-in player,
// the field staying consistent, and levels that fail to load.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/sim/AutoPlayer.hpp"
#include "app/sim/FieldCheck.hpp"
#include "app/sim/RandomAims.hpp"
#include "app/sim/SimReport.hpp"
#include "app/sim/Simulation.hpp"
#include "game/common/BoostVariables.hpp"

namespace bobblimo::sim {
namespace {

SimOptions Level(int n) {
    SimOptions o;
    o.level = n;
    return o;
}

/// Starts a run and fails the test when the level does not reach play.
void Begin(Simulation& run) {
    // ASSERT_EQ can only stand in a function returning void, and it leaves just that function. The
    // lambdas below that return a value therefore check Start() with EXPECT_EQ.
    const std::string error = run.Start();
    ASSERT_EQ(error, "");
}

std::string TempLevel(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / name;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is handed back. Binary mode keeps each line break a single character on every platform.
    // A file of the same name from an earlier run is overwritten.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

TEST(Simulation, AShotFromTheCommandLineFiresOnceAndIsRecorded) {
    SimOptions o = Level(2);
    // A shot holds a point or a cell to aim at; here the point is given and the cell is left
    // empty.
    o.shots.push_back({engine::Vec2{0.0F, 2.0F}, std::nullopt});
    Simulation run(o);
    Begin(run);
    // Read after Start, when the level is loaded, and before Play, so that the difference is what
    // the single shot cost.
    const int movesBefore = run.Result().movesLeft;
    run.Play();
    const SimResult r = run.Result();
    ASSERT_EQ(r.shots.size(), 1U);
    EXPECT_EQ(r.movesLeft, movesBefore - 1);
    EXPECT_TRUE(r.shots[0].landed.has_value()) << "the shot never settled into a cell";
    EXPECT_EQ(r.shots[0].state, "Playing");
    EXPECT_EQ(r.fieldFault, "");
}

TEST(Simulation, TheQueueSetsTheNextLauncherColoursInOrder) {
    SimOptions o = Level(2);
    o.queue = {"BLUE", "RED", "BLUE"};  // colours on level 2's field: the game recolours a launcher bubble whose colour has gone
    // Three shots for three queued colours: the built-in player chooses the aims while the queue
    // decides what is fired.
    o.autoShots = 3;
    Simulation run(o);
    Begin(run);
    run.Play();
    const SimResult r = run.Result();
    ASSERT_EQ(r.shots.size(), 3U);
    EXPECT_EQ(r.shots[0].color, "BLUE");
    EXPECT_EQ(r.shots[1].color, "RED");
    EXPECT_EQ(r.shots[2].color, "BLUE");
}

TEST(Simulation, AShotAtACellAimsAtItsCurrentCentre) {
    SimOptions o = Level(1);
    o.shots.push_back({std::nullopt, CellAim{2, 1}});
    Simulation run(o);
    Begin(run);
    // The expected centre is asked for once the field exists and before the shot is fired, then
    // compared with the aim the run recorded.
    const auto centre = run.CellCentre(2, 1);
    ASSERT_TRUE(centre);
    run.Play();
    const SimResult r = run.Result();
    ASSERT_EQ(r.shots.size(), 1U);
    EXPECT_FLOAT_EQ(r.shots[0].aim.x, centre->x);
    EXPECT_FLOAT_EQ(r.shots[0].aim.y, centre->y);
}

TEST(Simulation, TheSameSeedGivesTheSameRunAndAnotherSeedMayNot) {
    // Builds a new simulation for each call, so the two runs with one seed share no run object.
    // Comparing whole reports as text covers everything the report writes, not just the score.
    const auto json = [](std::uint64_t seed) {
        SimOptions o = Level(5);
        o.seed = seed;
        o.autoShots = 4;
        Simulation run(o);
        EXPECT_EQ(run.Start(), "");
        run.Play();
        return SimReport::Json(run.Result());
    };
    const std::string first = json(3);
    EXPECT_EQ(first, json(3));
    // Finding the seed in the report shows that the option reached the run.
    EXPECT_NE(first.find("\"seed\":3"), std::string::npos);
}

TEST(Simulation, TheBuiltInPlayerPopsSomethingOnAnOpeningLevelAndKeepsTheFieldConsistent) {
    SimOptions o = Level(1);
    o.autoShots = 3;
    Simulation run(o);
    Begin(run);
    run.Play();
    const SimResult r = run.Result();
    ASSERT_FALSE(r.shots.empty());
    int popped = 0;
    // Both bubbles destroyed and bubbles that fell count, summed over the shots, so a single shot
    // without effect does not fail the test.
    for (const ShotRecord& s : r.shots) popped += s.destroyed + s.fell;
    EXPECT_GT(popped, 0) << "three greedy shots on level 1 popped nothing";
    EXPECT_EQ(FieldCheck::Fault(run.engine()), "");
}

TEST(Simulation, UntilTheEndTheLevelIsWonOrLost) {
    SimOptions o = Level(4);
    // No shots are listed and no number of shots is set; the run has to go on until the level
    // ends. Either ending is accepted, because the test is about reaching one, not about playing
    // well.
    o.untilEnd = true;
    Simulation run(o);
    Begin(run);
    run.Play();
    run.Finish();
    const SimResult r = run.Result();
    EXPECT_TRUE(r.Won() || r.Lost()) << r.state;
    EXPECT_EQ(run.stuck(), "");
}

TEST(Simulation, AColourBoostMakesTheFirstShotMatchAnyColour) {
    // Fires the same aim with and without the boost. A run that recorded no shot gives -1 instead
    // of 0, so it cannot pass for a shot that destroyed nothing: the check for exactly 0 would
    // fail.
    const auto firstShot = [](bool boost) {
        SimOptions o = Level(2);
        o.shots.push_back({engine::Vec2{-3.3F, 0.08F}, std::nullopt});  // a red bubble beside no red
        if (boost) o.boosts = {"ColorBallBoost"};
        Simulation run(o);
        EXPECT_EQ(run.Start(), "");
        run.Play();
        const SimResult r = run.Result();
        return r.shots.empty() ? -1 : r.shots[0].destroyed;
    };
    const int plain = firstShot(false);
    const int boosted = firstShot(true);
    // The plain shot has to destroy nothing, otherwise the bubbles counted in the second run could
    // not be put down to the boost.
    EXPECT_EQ(plain, 0);
    EXPECT_GT(boosted, plain);
}

TEST(Simulation, TheAimAndExtraBoostsAreOnForTheShots) {
    SimOptions o = Level(5);
    o.boosts = {"AimBoost", "ExtraSwitchBallsBoost"};
    o.autoShots = 1;
    Simulation run(o);
    Begin(run);
    run.Play();
    // These flags are global and not part of the run's result, so they are read directly, while
    // the run still exists.
    EXPECT_TRUE(BoostVariables::AimBoost);
    EXPECT_TRUE(BoostVariables::ExtraSwitchBallsBoost);
}

TEST(Simulation, ABrokenLevelFileNamesTheFileAndLine) {
    const std::string path = TempLevel("sim_broken_7.txt", "MODE 0\nSIZE 11/1\nLIMIT 0/5\nCOLOR LIMIT 2\nSTARS 1/2/3\n1 1 99 0 0 0 0 0 0 0 0\n");
    SimOptions o;
    o.levelFile = path;
    Simulation run(o);
    const std::string error = run.Start();
    EXPECT_NE(error.find(path + ":6:"), std::string::npos) << error;
    // The message has to fit on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(Simulation, AMissingLevelIsAnErrorNotACrash) {
    Simulation run(Level(9999));
    // Begin cannot be used here, as it demands an empty error; the failure comes back as text from
    // Start.
    EXPECT_NE(run.Start().find("no level text"), std::string::npos);
}

TEST(Simulation, ALevelFileTakesItsNumberFromTheOptionThenTheFileName) {
    const std::string text = "MODE 0\nSIZE 11/1\nLIMIT 0/5\nCOLOR LIMIT 2\nSTARS 1/2/3\n1 1 2 2 1 1 2 2 1 1 2\n";
    SimOptions named;
    named.levelFile = TempLevel("37.txt", text);
    Simulation a(named);
    Begin(a);
    EXPECT_EQ(a.levelNumber(), 37);
    // The copy keeps the file name 37.txt, so the two sources disagree and the 5 below shows that
    // the option wins over the name.
    SimOptions numbered = named;
    numbered.number = 5;
    Simulation b(numbered);
    Begin(b);
    EXPECT_EQ(b.levelNumber(), 5);
}

TEST(SimReport, ThePictureHasOneLinePerRowWithOddRowsIndented) {
    SimResult r;
    r.cells = {{0, 0, 0, 0, 0}, {1, 10, 0, 0, 0}};
    const std::string picture = SimReport::Picture(r);
    // The last row ends in a line break too, so two rows give two breaks.
    ASSERT_EQ(std::count(picture.begin(), picture.end(), '\n'), 2);
    EXPECT_EQ(picture.substr(0, 2), "? ");
    // The character after the first break opens row 1, the odd row, and must be its indent.
    EXPECT_EQ(picture[picture.find('\n') + 1], ' ');
}

TEST(AutoPlayer, EveryCandidateAimIsAboveTheGuidesLowestLine) {
    // The bound is strict, so an aim at exactly -2.5 fails. The random aims are held to the same
    // limit below.
    for (const engine::Vec2 aim : AutoPlayer::Candidates()) EXPECT_GT(aim.y, -2.5F);
}

}  // namespace
}  // namespace bobblimo::sim

namespace bobblimo::sim {
namespace {

TEST(RandomAims, EveryTurnOfARoundLevelWithLampsEndsAndTheSameSeedPlaysTheSame) {
    // Level 7: a Round field whose lamps load power-ups that settle six rows below its rows.
    const std::string level = std::string(BOBBLIMO_ASSETS_DIR) + "/Levels/7.txt";
    const RandomAims::Outcome first = RandomAims::Play(level, 2, 12);
    EXPECT_EQ(first.fault, "");
    // Without a shot fired, the comparison of the two runs below would say nothing.
    EXPECT_GT(first.shots, 0);
    const RandomAims::Outcome again = RandomAims::Play(level, 2, 12);
    EXPECT_EQ(again.shots, first.shots);
    EXPECT_EQ(again.won, first.won);
}

TEST(RandomAims, TheAimsStayAboveTheLowestAimAndOffTheButtons) {
    SimOptions o;
    o.level = 2;
    Simulation run(o);
    ASSERT_EQ(run.Start(), "");
    // One state variable goes through all 50 calls, and nothing is played in between, so every aim
    // is chosen for the opening field.
    std::uint64_t state = 5;
    for (int i = 0; i < 50; ++i) {
        const engine::Vec2 aim = RandomAims::NextAim(run, state);
        EXPECT_GT(aim.y, -2.5F);
        EXPECT_LT(aim.y, 6.0F);
        EXPECT_FALSE(run.OverInterface(aim));
    }
}

}  // namespace
}  // namespace bobblimo::sim
