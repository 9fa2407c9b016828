/*
 * Damages a profile file in several ways and checks that opening a store moves the bad file aside,
 * logs it and starts afresh at the same path. Each Damage function writes its broken file at the
 * given path; the parameterised fixture supplies the folder and a capturing log. The tests apply
 * the damage before a store opens, and let that store go out of scope before the path is used
 * again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/storage/SqliteStore.hpp"
#include "engine/storage/TempFolder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the byte-for-byte comparison needs. A file that
// cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A generator with a fixed seed, so a given size yields the same bytes on each run and a failure
// can be repeated. The arithmetic is unsigned because it is meant to wrap.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245U + 12345U;
        // Takes higher bits of the state, since the lowest bits of such a generator repeat after
        // very few steps.
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

// Each damage turns a file at `path` into something that is no usable store.
struct Damage {
    const char* name;
    void (*apply)(const fs::path& path);
    // SQLite resets a WAL it finds invalid; only a file with no database header is never shown to it.
    bool sideFileUntouched;
};

void PlainGarbage(const fs::path& path) { WriteAll(path, Garbage(8192)); }

// The length 16 takes in the literal's terminating NUL after its 15 characters. With 8176 bytes of
// garbage the file is 8192 bytes long, the same as PlainGarbage.
void HeaderThenGarbage(const fs::path& path) { WriteAll(path, std::string("SQLite format 3", 16) + Garbage(8176)); }

// Starts from a real store, closed by the inner scope before its bytes are read. 300 values of 100
// characters make at least 30000 bytes, so the file reaches well past the overwritten range.
void OverwrittenPages(const fs::path& path) {
    {
        SqliteStore store(path);
        for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(store.Save());
    }
    std::string bytes = ReadAll(path);
    ASSERT_GT(bytes.size(), 12000U);
    // Bytes 4096 to 12287 become garbage while the length and the first 4096 bytes, header
    // included, stay as they were.
    bytes.replace(4096, 8192, Garbage(8192));
    WriteAll(path, bytes);
}

class SqliteStoreCorruption : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override {
        log_.SetEchoToStderr(false);
        log_.StartCapture();
    }
    // Counts a moved store once: its "-wal" and "-shm" companions carry the same prefix and are
    // left out.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            const std::string name = entry.path().filename().string();
            const bool sideFile = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("profile.db.corrupt-") && !sideFile) found.push_back(entry.path());
        }
        return found;
    }
    testing::TempFolder folder_;
    Log log_;
};

TEST_P(SqliteStoreCorruption, IsMovedAsideAndAFreshStoreOpens) {
    const fs::path path = folder_ / "profile.db";
    GetParam().apply(path);
    const std::string damaged = ReadAll(path);
    WriteAll(fs::path(path.string() + "-wal"), "not a wal");
    // OverwrittenPages opens a store of its own, so anything logged so far is dropped before the
    // open under test.
    log_.ClearCapture();

    {
        SqliteStore store(path);
        ASSERT_TRUE(store.persistent());
        EXPECT_FALSE(store.HasKey("key1"));
        EXPECT_TRUE(log_.Contains(path.string() + " is corrupt or not a database"));
        ASSERT_FALSE(store.movedAsideTo().empty());
        EXPECT_TRUE(log_.Contains(store.movedAsideTo().string()));
        // The damaged file and its side file are kept, byte for byte.
        EXPECT_EQ(ReadAll(store.movedAsideTo()), damaged);
        const fs::path movedWal(store.movedAsideTo().string() + "-wal");
        EXPECT_TRUE(fs::exists(movedWal));
        if (GetParam().sideFileUntouched) {
            EXPECT_EQ(ReadAll(movedWal), "not a wal");
        }
        store.SetInt("Gems", 20);
        EXPECT_TRUE(store.Save());
    }
    // The first open logged the word "corrupt"; without this the last check would find that old
    // message.
    log_.ClearCapture();
    const SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Gems"), 20);
    EXPECT_TRUE(reopened.movedAsideTo().empty());
    EXPECT_FALSE(log_.Contains("corrupt"));
}

TEST_P(SqliteStoreCorruption, ASecondCorruptFileNeverReplacesTheFirst) {
    const fs::path path = folder_ / "profile.db";
    GetParam().apply(path);
    { const SqliteStore store(path); }
    // The second damage is plain garbage whatever the parameter was. Two moves in quick succession
    // must get different names.
    PlainGarbage(path);
    { const SqliteStore store(path); }
    EXPECT_EQ(AsideFiles().size(), 2U);
}

INSTANTIATE_TEST_SUITE_P(Damages, SqliteStoreCorruption,
                         ::testing::Values(Damage{"PlainGarbage", &PlainGarbage, true},
                                           Damage{"HeaderThenGarbage", &HeaderThenGarbage, true},
                                           Damage{"OverwrittenPages", &OverwrittenPages, true}),
                         [](const auto& tpi) { return std::string(tpi.param.name); });

}  // namespace
}  // namespace engine
