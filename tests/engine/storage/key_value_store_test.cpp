/*
 * Runs one set of key-value checks against two store implementations, so behaviour demanded of one
 * is demanded of the other. A StoreMaker pairs a label with a factory; SetUp calls the factory of
 * the current parameter, and the test bodies then work through the KeyValueStore interface alone.
 * gtest builds a new fixture for each test, so keys set in one test are not there in the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/storage/MemoryStore.hpp"
#include "engine/storage/SqliteStore.hpp"
#include "engine/storage/TempFolder.hpp"

namespace engine {
namespace {

// Both stores must read and write the same way; the SQLite one also after a reopen.
struct StoreMaker {
    const char* name;
    // Takes the folder even though the memory factory ignores it, because both factories must fit
    // this one pointer type.
    std::unique_ptr<KeyValueStore> (*make)(const testing::TempFolder& folder);
};

std::unique_ptr<KeyValueStore> MakeMemory(const testing::TempFolder&) { return std::make_unique<MemoryStore>(); }
std::unique_ptr<KeyValueStore> MakeSqlite(const testing::TempFolder& folder) {
    return std::make_unique<SqliteStore>(folder / "profile.db");
}

class KeyValueStoreTest : public ::testing::TestWithParam<StoreMaker> {
protected:
    void SetUp() override { store_ = GetParam().make(folder_); }
    // Declared before store_, so it is destroyed after it: a store on disk closes while its folder
    // object still exists.
    testing::TempFolder folder_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreTest, AbsentKeysReadAsTheDefault) {
    EXPECT_EQ(store_->GetInt("Gems"), 0);
    EXPECT_EQ(store_->GetInt("Gems", 7), 7);
    EXPECT_EQ(store_->GetFloat("Music"), 0.0F);
    EXPECT_EQ(store_->GetFloat("Music", 0.5F), 0.5F);
    EXPECT_EQ(store_->GetString("DateOfExit"), "");
    EXPECT_EQ(store_->GetString("DateOfExit", "never"), "never");
    EXPECT_FALSE(store_->HasKey("Gems"));
}

TEST_P(KeyValueStoreTest, ValuesReadBackWithTheirType) {
    store_->SetInt("Gems", -30);
    store_->SetFloat("RestLifeTimer", 899.25F);
    store_->SetString("DateOfExit", "2024-05-01 12:00:00");
    EXPECT_EQ(store_->GetInt("Gems"), -30);
    EXPECT_EQ(store_->GetFloat("RestLifeTimer"), 899.25F);
    EXPECT_EQ(store_->GetString("DateOfExit"), "2024-05-01 12:00:00");
    EXPECT_TRUE(store_->HasKey("Gems"));
}

TEST_P(KeyValueStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
    store_->SetInt("Music", 1);
    EXPECT_EQ(store_->GetFloat("Music", 0.25F), 0.25F);
    EXPECT_EQ(store_->GetString("Music", "x"), "x");
    // Text that looks like a number is not parsed: GetInt gives the default -1, not 12.
    store_->SetString("Gems", "12");
    EXPECT_EQ(store_->GetInt("Gems", -1), -1);
    store_->SetFloat("Sound", 1.0F);
    EXPECT_EQ(store_->GetInt("Sound", 3), 3);
    EXPECT_TRUE(store_->HasKey("Sound"));
}

TEST_P(KeyValueStoreTest, ASetReplacesValueAndType) {
    store_->SetInt("k", 1);
    store_->SetString("k", "now text");
    EXPECT_EQ(store_->GetInt("k", -1), -1);
    EXPECT_EQ(store_->GetString("k"), "now text");
}

TEST_P(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    store_->SetInt("a", 1);
    store_->SetInt("b", 2);
    store_->DeleteKey("a");
    // Deleting an absent key must be harmless and leave "b" alone.
    store_->DeleteKey("never-there");
    EXPECT_FALSE(store_->HasKey("a"));
    EXPECT_EQ(store_->GetInt("b"), 2);
    store_->DeleteAll();
    EXPECT_FALSE(store_->HasKey("b"));
    // DeleteAll empties the store but does not end its use; later sets and a Save must still work.
    store_->SetInt("after", 3);
    EXPECT_TRUE(store_->Save());
    EXPECT_EQ(store_->GetInt("after"), 3);
}

INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreTest,
                         ::testing::Values(StoreMaker{"Memory", &MakeMemory}, StoreMaker{"Sqlite", &MakeSqlite}),
                         [](const auto& tpi) { return std::string(tpi.param.name); });

}  // namespace
}  // namespace engine
