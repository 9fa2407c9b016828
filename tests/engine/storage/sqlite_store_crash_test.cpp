#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/storage/SqliteStore.hpp"
#include "engine/storage/TempFolder.hpp"

namespace engine {
namespace {

// The child saves "n" and "copy" together in a loop and reports each count after its Save returned.
[[noreturn]] void SaveBurst(const std::filesystem::path& path, int reportFd) {
    SqliteStore store(path);
    for (int n = store.GetInt("n") + 1;; ++n) {
        store.SetInt("n", n);
        store.SetString("text", std::string(static_cast<std::size_t>(n % 200), 'x'));
        store.SetInt("copy", n);
        if (!store.Save()) _exit(3);
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
}

TEST(SqliteStoreCrash, AKilledWriterLosesNoSavedValueAndLeavesAConsistentFile) {
    const testing::TempFolder folder;
    const auto path = folder / "profile.db";
    Log log;
    log.SetEchoToStderr(false);
    log.StartCapture();

    int lastReported = 0;
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveBurst(path, fds[1]);
        }
        close(fds[1]);
        // Kill it at a different point of the burst each round.
        const int reportsBeforeKill = 20 + round * 37;
        int value = 0;
        for (int seen = 0; seen < reportsBeforeKill; ++seen) {
            ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value)) << "child died early";
            lastReported = value;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
        // Counts that made it into the pipe before the kill were saved too.
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) lastReported = value;
        close(fds[0]);

        const SqliteStore reopened(path);
        ASSERT_TRUE(reopened.persistent());
        EXPECT_TRUE(reopened.movedAsideTo().empty());
        const int n = reopened.GetInt("n");
        EXPECT_EQ(reopened.GetInt("copy"), n);
        EXPECT_EQ(reopened.GetString("text"), std::string(static_cast<std::size_t>(n % 200), 'x'));
        EXPECT_GE(n, lastReported);
        EXPECT_LE(n, lastReported + 1);  // at most the one Save that finished but was not yet reported
    }
    EXPECT_FALSE(log.Contains("corrupt"));
}

}  // namespace
}  // namespace engine
