/*
 * Checks how level texts come off the disk: which file names stand for a level, and how much of a
 * file is handed on. The name rules are tested on plain strings, while the reading tests write
 * real files into a temporary folder. Reading stops one byte past LevelTextParser::kMaxTextBytes.
 * That extra byte is what lets the loader see that a text is too long, so Read itself succeeds and
 * the refusal comes from LevelData.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/storage/TempFolder.hpp"
#include "game/levels/LevelData.hpp"
#include "game/levels/LevelFolder.hpp"
#include "game/levels/LevelTextParser.hpp"
#include "level_test_items.hpp"

namespace bobblimo {
namespace {

namespace fs = std::filesystem;

// A name counts when its number is positive, fits an int and is written in its plain form.
// 2147483647 is the largest int and passes; 99999999999 overflows and gives an empty result, as do
// leading zeros, signs, spaces and trailing letters.
TEST(LevelFolder, OnlyExactNumbersNameALevel) {
    const struct {
        const char* name;
        std::optional<int> number;
    } cases[] = {
        {"1.txt", 1},          {"57.txt", 57},          {"1234567.txt", 1234567}, {"2147483647.txt", 2147483647},
        {"007.txt", {}},       {"0.txt", {}},           {"-3.txt", {}},           {"+3.txt", {}},
        {" 3.txt", {}},        {"3a.txt", {}},          {"99999999999.txt", {}},  {"notes.txt", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelFolder::NumberFromName(c.name), c.number) << c.name;
    EXPECT_TRUE(LevelFolder::LooksNumberedButIsNot("007.txt"));
    EXPECT_FALSE(LevelFolder::LooksNumberedButIsNot("notes.txt"));
}

// A huge file is never read whole: what is read runs just past the limit, and the loader refuses it
// with the line where the limit falls.
TEST(LevelFolder, AHugeLevelFileIsRefusedWithItsLine) {
    const engine::testing::TempFolder folder;
    const fs::path file = folder / "3.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << "MODE 0\nSIZE 11/1\n";
        // One mebibyte without a line break, so the five copies stay a single line.
        const std::string chunk(1 << 20, 'M');
        for (int i = 0; i < 5; ++i) out << chunk;  // one 5 MB line
    }
    std::string error;
    const auto text = LevelFolder::Read(file, error);
    ASSERT_TRUE(text.has_value()) << error;
    EXPECT_EQ(text->size(), LevelTextParser::kMaxTextBytes + 1);

    engine::Log log;
    log.SetEchoToStderr(false);
    engine::Random random(1);
    const auto result = LevelData::ProcessGameDataFromString(*text, 3, testing::LoaderItems(), random);
    EXPECT_FALSE(result.ok);
    // The two header lines are short, so the limit falls inside the third.
    EXPECT_EQ(result.line, 3);
    EXPECT_NE(result.message.find("longer than"), std::string::npos) << result.message;

    EXPECT_FALSE(LevelFolder::Read(folder.path(), error).has_value());
    EXPECT_EQ(error, "a folder, not a level text");
}

// Read in pieces: every size around a piece and around the limit comes back whole, or cut one byte
// past the limit, byte for byte.
TEST(LevelFolder, AFileIsReadWholeUpToOneBytePastTheLimit) {
    const engine::testing::TempFolder folder;
    constexpr std::size_t kLimit = LevelTextParser::kMaxTextBytes;
    // The sizes sit one below, on and one above 4096 and the limit; the last runs more than a
    // whole piece past the limit.
    for (const std::size_t size : {std::size_t{0}, std::size_t{213}, std::size_t{4095}, std::size_t{4096},
                                   std::size_t{4097}, kLimit - 1, kLimit, kLimit + 1, kLimit + 4097}) {
        std::string content(size, '\0');
        // The letters repeat every 26 bytes, and 4096 is no multiple of 26, so a piece lost or
        // read twice would shift the pattern and show.
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>('a' + i * 7 % 26);
        const fs::path file = folder / "5.txt";
        // The stream is a temporary and closes at the end of the statement, so the bytes are
        // written out before Read opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        std::string error;
        const auto text = LevelFolder::Read(file, error);
        ASSERT_TRUE(text.has_value()) << size << ": " << error;
        EXPECT_EQ(*text, content.substr(0, kLimit + 1)) << size;
    }
}

}  // namespace
}  // namespace bobblimo
