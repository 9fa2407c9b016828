/*
 * Holds the stored key texts fixed by comparing them with literals, since a changed key would no
 * longer find a value saved under the old one.
 */
#include "game/common/StoreKeys.hpp"

#include <gtest/gtest.h>

#include <set>

namespace bobblimo {
namespace {

TEST(StoreKeys, PerLevelKeysKeepTheirFormats) {
    // The level is padded to at least three digits and never cut: 7 gives 007 and 12345 stays
    // whole.
    const std::vector<std::pair<int, const char*>> stars = {
        {1, "Level.001.StarsCount"}, {7, "Level.007.StarsCount"}, {57, "Level.057.StarsCount"},
        {100, "Level.100.StarsCount"}, {1000, "Level.1000.StarsCount"}, {12345, "Level.12345.StarsCount"}};
    for (const auto& [level, key] : stars) EXPECT_EQ(StoreKeys::LevelStarsCount(level), key);
    EXPECT_EQ(StoreKeys::LevelScore(7), "Score7");
    EXPECT_EQ(StoreKeys::LevelScore(1000), "Score1000");
}

TEST(StoreKeys, TableHasEachKeyOnceWithTheStoredSpelling) {
    std::set<std::string_view> keys;
    // The second part of insert's result is false for a repeat.
    for (const auto& entry : StoreKeys::kTable) EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
    // The spellings are what devices already hold; a "fix" would lose players' data.
    for (const std::string_view key : {"Lauched", "RateUsLaterSequeneNo", "Lifes", "Facebook_Logged", "noSound"})
        EXPECT_TRUE(keys.count(key)) << key;
}

}  // namespace
}  // namespace bobblimo
