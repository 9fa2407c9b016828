/*
 * Puts a store in places where it cannot write: a full disk, a read-only folder, a database locked
 * by another connection, a folder in the profile's place. The tests follow one course: Save fails
 * and names its problem, the values stay readable in memory, and nothing is moved aside or
 * overwritten. Where the obstacle can be lifted, the same store object must then save without
 * being reopened, and a new store reads the result from the file. Two tests need a small mounted
 * disk and one needs it only for root; they skip without it.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/storage/SmallDisk.hpp"
#include "engine/storage/SqliteStore.hpp"
#include "engine/storage/TempFolder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns the raw bytes, so that comparing two reads shows whether the profile file changed at
// all.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks at the direct entries of the folder, not into subfolders; a moved profile would lie beside
// the original.
bool AnythingMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// The store closes on return, so callers can snapshot the file and then block the disk with no
// connection open.
void WriteProfile(const fs::path& path) {
    SqliteStore store(path);
    ASSERT_TRUE(store.persistent());
    store.SetInt("Gems", 77);
    store.SetInt("Lifes", 3);
    store.SetString("DateOfExit", "2026-12-24T10:00:00Z");
    ASSERT_TRUE(store.Save());
}

class SqliteStoreFaults : public ::testing::Test {
protected:
    void SetUp() override {
        log_.SetEchoToStderr(false);
        log_.StartCapture();
    }
    testing::TempFolder folder_;
    Log log_;
};

// The player's file is kept as it was while the disk is full, and saving resumes once it is not.
TEST_F(SqliteStoreFaults, AFullDiskKeepsTheProfileAndSavesOnceThereIsRoom) {
    // The disk gets a subfolder of the temporary folder, so filling it does not fill the disk the
    // tests run on.
    testing::SmallDisk disk(folder_ / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "needs a tmpfs of its own (root)";
    const fs::path path = disk.path() / "profile.db";
    WriteProfile(path);
    // Taken while there is still room; after the failed Save the file must equal this exactly.
    const std::string before = ReadAll(path);
    ASSERT_TRUE(disk.Fill());

    {
        SqliteStore store(path);
        EXPECT_TRUE(store.movedAsideTo().empty());
        EXPECT_FALSE(AnythingMovedAside(disk.path()));
        EXPECT_FALSE(store.persistent()) << "the open itself meets the full disk";
        EXPECT_EQ(store.GetInt("Gems"), 77) << "what could be read is played on";
        EXPECT_EQ(store.GetInt("Lifes"), 3);
        // 80 exists in memory alone from here on, while the file still holds 77. The reopened
        // store at the end tells which one won.
        store.SetInt("Gems", 80);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.SaveProblem(), "the disk is full");
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_EQ(ReadAll(path), before) << "nothing is written over the profile";

        // No new store is made: the Save after this must recover from the failed open by itself
        // and write the pending 80.
        disk.Free();
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.SaveProblem(), "");
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    const SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Gems"), 80);
    EXPECT_EQ(reopened.GetInt("Lifes"), 3);
    EXPECT_EQ(reopened.GetString("DateOfExit"), "2026-12-24T10:00:00Z");
}

// A full disk in the middle of a run: the changes wait in memory and nothing already saved is lost.
TEST_F(SqliteStoreFaults, ASaveThatMeetsAFullDiskIsRetriedLater) {
    testing::SmallDisk disk(folder_ / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "needs a tmpfs of its own (root)";
    const fs::path path = disk.path() / "profile.db";
    {
        SqliteStore store(path);
        store.SetInt("Gems", 5);
        ASSERT_TRUE(store.Save());
        ASSERT_TRUE(disk.Fill());
        // Enough new data that the write cannot fit in pages the file already has.
        for (int i = 0; i < 200; ++i) store.SetString("note" + std::to_string(i), std::string(400, 'n'));
        // Joins the 200 notes in the same Save, about 80000 bytes of text in all. The file holds 5
        // until that Save succeeds.
        store.SetInt("Gems", 6);
        EXPECT_FALSE(store.Save());
        // Here only the presence of a message is required, not its wording.
        EXPECT_FALSE(store.SaveProblem().empty());
        disk.Free();
        EXPECT_TRUE(store.Save());
    }
    const SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Gems"), 6);
    // note199 is the last note set, so finding it whole shows that the retry wrote the batch to
    // its end.
    EXPECT_EQ(reopened.GetString("note199").size(), 400U);
}

// Root writes through folder permissions, so a read-only mount stands in for the folder there.
TEST_F(SqliteStoreFaults, AReadOnlyFolderKeepsTheProfileAndSavesOnceWritable) {
    testing::SmallDisk disk(folder_ / "disk");
    const bool root = geteuid() == 0;
    if (root && !disk.mounted()) GTEST_SKIP() << "root needs a tmpfs of its own to make a folder read-only";
    const fs::path path = disk.path() / "profile.db";
    WriteProfile(path);
    const std::string before = ReadAll(path);
    // Hides which of the two ways is in use, a remount or permission bits, and returns whether it
    // worked, so the caller can assert on it.
    const auto setReadOnly = [&](bool readOnly) {
        if (disk.mounted()) return disk.SetReadOnly(readOnly);
        // The file needs its own mode because folder permissions do not stop writes to an existing
        // file. The folder keeps its execute bits in 0555, without which the profile could not
        // even be opened for reading.
        return chmod(disk.path().c_str(), readOnly ? 0555 : 0755) == 0 && chmod(path.c_str(), readOnly ? 0444 : 0644) == 0;
    };
    ASSERT_TRUE(setReadOnly(true));

    {
        SqliteStore store(path);
        EXPECT_FALSE(store.persistent());
        EXPECT_TRUE(store.movedAsideTo().empty());
        EXPECT_EQ(store.GetInt("Gems"), 77);
        // The problem is already reported after the open, before any Save was tried.
        EXPECT_EQ(store.SaveProblem(), "the profile folder cannot be written");
        store.SetInt("Lifes", 2);
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log_.Contains("left untouched"));
        EXPECT_EQ(ReadAll(path), before);

        ASSERT_TRUE(setReadOnly(false));
        EXPECT_TRUE(store.Save());
        // The successful Save also turns a store that opened as not persistent into a persistent
        // one.
        EXPECT_TRUE(store.persistent());
    }
    EXPECT_FALSE(AnythingMovedAside(disk.path()));
    const SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Gems"), 77);
    EXPECT_EQ(reopened.GetInt("Lifes"), 2);
}

// Another process holding the write lock: the save gives up at once and the next one goes through.
TEST_F(SqliteStoreFaults, ASaveThatMeetsAnotherWritersLockIsKeptForTheNextTry) {
    const fs::path path = folder_ / "profile.db";
    SqliteStore store(path);
    store.SetInt("Gems", 1);
    ASSERT_TRUE(store.Save());

    // A plain SQLite connection plays the other program, since a second SqliteStore would not hold
    // its lock between calls.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    // Closes the connection on every way out of the test, also when a later ASSERT returns early.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> other(raw, &sqlite3_close);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // block nothing here.
    ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetInt("Gems", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.SaveProblem(), "the profile is in use by another program");
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("Gems"), 2);

    // The transaction changed nothing, so committing it does no more than release the lock.
    ASSERT_EQ(sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    // The temporary store opens while the first is still open, so 2 must have come from the file
    // and not from a closing store.
    EXPECT_EQ(SqliteStore(path).GetInt("Gems"), 2);
}

// Something at the profile's place that is no file: it is no store, but it is not ours to move.
TEST_F(SqliteStoreFaults, AFolderWhereTheProfileShouldBeIsLeftAlone) {
    const fs::path path = folder_ / "profile.db";
    // The inner folder makes the obstacle non-empty, and its survival is checked at the end.
    fs::create_directories(path / "inside");
    SqliteStore store(path);
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.movedAsideTo().empty());
    store.SetInt("Gems", 3);
    EXPECT_EQ(store.GetInt("Gems"), 3);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.SaveProblem().empty());
    EXPECT_TRUE(fs::is_directory(path / "inside"));
    EXPECT_FALSE(AnythingMovedAside(folder_.path()));
}

}  // namespace
}  // namespace engine
