// bobblimo-sim --server --account: the simulator signs in through the game's own client (the
// password on standard input) and what it wins reaches the back-end.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/common/FieldGeometry.hpp"
#include "tests/game/online/OnlineFixture.hpp"
#include "tests/server/ChildProcess.hpp"

namespace bobblimo {
namespace {

#ifdef BOBBLIMO_SIM_BIN

class SimOnline : public testing::OnlineFixture {
protected:
    /// Level 1 made easy: three blue bubbles in the middle of the top row, one colour in play.
    std::string EasyLevel() const {
        std::string text = "MODE 0\nSIZE 11/1\nLIMIT 0/10\nCOLOR LIMIT 1\nSTARS 10/20/30\n";
        for (int c = 0; c < FieldGeometry::kColumns; ++c) text += std::string(c >= 4 && c <= 6 ? "1" : "0") + (c + 1 < FieldGeometry::kColumns ? " " : "\n");
        const std::string path = (folder_ / "1.txt").string();
        std::ofstream(path) << text;
        return path;
    }
    int RunSim(const std::string& password, std::string& out) {
        server::test::ChildProcess sim({BOBBLIMO_SIM_BIN, "--level-file", EasyLevel(), "--number", "1", "--until-end",
                                        "--json", "--server", ServerUrl(), "--account", "ann"},
                                       true);
        sim.Write(password + "\n");
        sim.CloseStdin();
        out = sim.ReadAll();
        return sim.Wait();
    }
};

TEST_F(SimOnline, SignsInPlaysAndSyncsTheWin) {
    MakeAccount("ann", "Ann");
    std::string out;
    ASSERT_EQ(RunSim(kPassword, out), 0) << out;
    const server::Json report = server::Json::parse(out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << out;
    EXPECT_GE(report["stars"].get<int>(), 1) << out;
    EXPECT_EQ(out.find(kPassword), std::string::npos);
    const auto player = BackendPlayer("ann");
    EXPECT_EQ(api_->Event(player, {{"eventKey", "GetReachedLevel"}})["player_Data"]["level"], 2);
    const server::Json entries =
        api_->PostOk("/v1/leaderboards/entries", {{"leaderboards", {"LB.Level.1"}}}, player.authToken);
    ASSERT_EQ(entries["data"]["LB.Level.1"].size(), 1u);
    EXPECT_GT(entries["data"]["LB.Level.1"][0]["Score"].get<int>(), 0);
}

TEST_F(SimOnline, AWrongPasswordIsABadCommandLine) {
    MakeAccount("ann", "Ann");
    std::string out;
    EXPECT_EQ(RunSim("not the password", out), 2);
    EXPECT_TRUE(out.empty()) << out;
}

#endif

}  // namespace
}  // namespace bobblimo
