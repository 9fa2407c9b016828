/*
 * Checks what reaches the profile file and what a later store reads from it, and where that file
 * lies by default. The persistence tests write through one store and read through another on the
 * same path, so a value held only in the first store's memory cannot pass. They tell apart writing
 * by Save, with the store still open or its process ending without cleanup, from writing when the
 * store closes. The path tests set three environment variables for the length of one case and
 * compare DefaultPath with the expected result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/storage/SqliteStore.hpp"
#include "engine/storage/TempFolder.hpp"

namespace engine {
namespace {

TEST(SqliteStorePersistence, SavedValuesSurviveAReopen) {
    const testing::TempFolder folder;
    const auto path = folder / "profile.db";
    {
        SqliteStore store(path);
        ASSERT_TRUE(store.persistent());
        store.SetInt("Gems", 20);
        store.SetFloat("Music", 1.0F);
        store.SetFloat("RestLifeTimer", 0.1F);
        store.SetString("DateOfExit", "01.05.2024 12:00:00");
        // The dots are part of one flat key and have no meaning to these checks.
        store.SetInt("Level.1000.StarsCount", 3);
        EXPECT_TRUE(store.Save());
    }
    const SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Gems"), 20);
    EXPECT_EQ(reopened.GetFloat("Music"), 1.0F);
    EXPECT_EQ(reopened.GetFloat("RestLifeTimer"), 0.1F);  // float round-trips exactly
    EXPECT_EQ(reopened.GetString("DateOfExit"), "01.05.2024 12:00:00");
    EXPECT_EQ(reopened.GetInt("Level.1000.StarsCount"), 3);
    // Types survive too: an int read as float stays the default.
    EXPECT_EQ(reopened.GetFloat("Gems", -1.0F), -1.0F);
}

// Save itself writes the file: a second store opened while the first is still open reads what was
// saved, and a process that saves and then ends without closing anything keeps it.
TEST(SqliteStorePersistence, SaveReachesTheFileWhileTheStoreIsStillOpen) {
    const testing::TempFolder folder;
    const auto path = folder / "profile.db";
    SqliteStore store(path);
    store.SetInt("Gems", 35);
    store.SetString("DateOfExit", "24.12.2026 23:59:00");
    ASSERT_TRUE(store.Save());
    {
        const SqliteStore reader(path);
        EXPECT_EQ(reader.GetInt("Gems"), 35);
        EXPECT_EQ(reader.GetString("DateOfExit"), "24.12.2026 23:59:00");
    }
    // The second Save must update an existing row and remove another, where the first one only had
    // rows to add.
    store.SetInt("Gems", 36);
    store.DeleteKey("DateOfExit");
    ASSERT_TRUE(store.Save());
    // A new reader is opened because the earlier one was made before this Save.
    const SqliteStore reader(path);
    EXPECT_EQ(reader.GetInt("Gems"), 36);
    EXPECT_FALSE(reader.HasKey("DateOfExit"));
}

TEST(SqliteStorePersistence, SaveReachesTheFileBeforeTheProcessEnds) {
    const testing::TempFolder folder;
    const auto path = folder / "profile.db";
    // A separate process is needed to end without running destructors; within the test process the
    // store would close normally and could write then.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Leaked on purpose: _exit skips every destructor, so only Save can have written.
        auto* store = new SqliteStore(path);  // NOLINT(cppcoreguidelines-owning-memory)
        store->SetInt("Level.12.StarsCount", 2);
        // _exit also keeps the child from going on with the rest of the test program. Code 3 tells
        // the parent that Save failed.
        _exit(store->Save() ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Checked before the exit status is read, which has a meaning only if the child was not killed
    // by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(SqliteStore(path).GetInt("Level.12.StarsCount"), 2);
}

// No Save is called here: the destructor at the end of the scope must write the pending value.
TEST(SqliteStorePersistence, UnsavedChangesAreSavedWhenTheStoreCloses) {
    const testing::TempFolder folder;
    const auto path = folder / "profile.db";
    {
        SqliteStore store(path);
        store.SetInt("Lifes", 4);
    }
    EXPECT_EQ(SqliteStore(path).GetInt("Lifes"), 4);
}

TEST(SqliteStorePersistence, DeletesArePersisted) {
    const testing::TempFolder folder;
    const auto path = folder / "profile.db";
    {
        SqliteStore store(path);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Save());
        // "a" is already in the file, so this delete must remove a stored row and not just cancel
        // a pending set.
        store.DeleteKey("a");
        ASSERT_TRUE(store.Save());
    }
    {
        SqliteStore store(path);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
        store.SetInt("d", 4);  // a key set after DeleteAll in the same save stays
        ASSERT_TRUE(store.Save());
    }
    const SqliteStore store(path);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("d"), 4);
}

TEST(SqliteStorePersistence, KeysAndTextsAreStoredVerbatim) {
    const testing::TempFolder folder;
    const auto path = folder / "profile.db";
    // Pasted into a statement as text, the quote would end the literal and the rest would run as
    // SQL. It must come back unchanged, both as key and as value.
    const std::string nasty = "x'); DROP TABLE prefs; --";
    // The explicit length keeps all three characters; without it the constructor would stop at the
    // NUL and give "a".
    const std::string withNul("a\0b", 3);
    // Ends in a two-byte and a three-byte UTF-8 sequence, which must come back as the same bytes.
    const std::string unicode = "Gemme \xC3\xA9\xE2\x82\xAC";
    {
        SqliteStore store(path);
        store.SetString(nasty, nasty);
        store.SetString(withNul, withNul);
        store.SetString("u", unicode);
        store.SetString("empty", "");
        // The two ends of the int range would show any narrowing or sign error on the way through
        // the database.
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetFloat("inf", std::numeric_limits<float>::infinity());
        ASSERT_TRUE(store.Save());
    }
    const SqliteStore store(path);
    EXPECT_EQ(store.GetString(nasty), nasty);
    EXPECT_EQ(store.GetString(withNul), withNul);
    // A key cut off at its NUL would have been stored as "a".
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("u"), unicode);
    EXPECT_TRUE(store.HasKey("empty"));
    // An empty text is a stored value, so the given default must not replace it.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_TRUE(std::isinf(store.GetFloat("inf")));
}

// Two parent folders are absent, so opening must create the whole chain and not just the last one.
TEST(SqliteStorePersistence, CreatesMissingFolders) {
    const testing::TempFolder folder;
    const auto path = folder.path() / "deep" / "er" / "profile.db";
    {
        SqliteStore store(path);
        ASSERT_TRUE(store.persistent());
        store.SetInt("x", 1);
    }
    EXPECT_EQ(SqliteStore(path).GetInt("x"), 1);
}

TEST(SqliteStorePersistence, AStoreThatCannotBeCreatedStillWorksInMemory) {
    const testing::TempFolder folder;
    // A regular file where the parent folder should be.
    const auto blocker = folder / "blocker";
    { std::FILE* f = std::fopen(blocker.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    Log log;
    log.SetEchoToStderr(false);
    log.StartCapture();
    // The parent of this path is a regular file, so no folder can be made there, not even by root.
    SqliteStore store(blocker / "profile.db");
    EXPECT_FALSE(store.persistent());
    store.SetInt("Gems", 5);
    EXPECT_EQ(store.GetInt("Gems"), 5);
    EXPECT_FALSE(store.Save());
    // The log must name the full path that failed, so that a user can find it.
    EXPECT_TRUE(log.Contains((blocker / "profile.db").string()));
}

// Restores one environment variable when the test ends.
class EnvOverride {
public:
    // A null value removes the variable, while "" sets it to empty; the path cases use both. The
    // old value is copied into a string because changing the environment can invalidate the
    // pointer getenv returned.
    EnvOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) setenv(name, value, 1); else unsetenv(name);
    }
    ~EnvOverride() {
        if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
    }
    // A copy would restore the variable a second time, at the end of its own life.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    // Holds the pointer, not a copy, so the name must outlive the object; string literals do.
    const char* name_;
    // Empty when the variable was not set before, in which case the destructor removes it instead
    // of leaving an empty value.
    std::optional<std::string> old_;
};

// One environment and the path it must give. In store, xdg and home a null pointer means unset.
struct PathCase {
    const char* name;
    const char* store;
    const char* xdg;
    const char* home;
    const char* expected;
};

class DefaultPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultPathTest, FollowsTheEnvironment) {
    const PathCase& c = GetParam();
    // All three are overridden in each case, so values from the machine running the tests cannot
    // leak in.
    const EnvOverride store("BOBBLIMO_STORE", c.store);
    const EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    const EnvOverride home("HOME", c.home);
    EXPECT_EQ(SqliteStore::DefaultPath(), std::filesystem::path(c.expected));
}

// The cases fix the order of precedence: a non-empty BOBBLIMO_STORE is taken as the whole path,
// then an absolute XDG_DATA_HOME gets bobblimo/profile.db appended, then HOME gets
// .local/share/bobblimo/profile.db. So "/data" gives "/data/bobblimo/profile.db", while "relative"
// falls through to HOME.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultPathTest,
    ::testing::Values(PathCase{"ExplicitStore", "/tmp/x/p.db", "/data", "/home/u", "/tmp/x/p.db"},
                      PathCase{"Xdg", nullptr, "/data", "/home/u", "/data/bobblimo/profile.db"},
                      PathCase{"EmptyStoreIgnored", "", "/data", "/home/u", "/data/bobblimo/profile.db"},
                      PathCase{"Home", nullptr, nullptr, "/home/u", "/home/u/.local/share/bobblimo/profile.db"},
                      // A relative XDG_DATA_HOME is invalid and ignored.
                      PathCase{"RelativeXdgIgnored", nullptr, "relative", "/home/u", "/home/u/.local/share/bobblimo/profile.db"}),
    [](const auto& tpi) { return std::string(tpi.param.name); });

}  // namespace
}  // namespace engine
