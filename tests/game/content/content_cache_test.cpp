/*
 * Checks that the content cache gives back the sprites and clips written to it, and refuses a file
 * that differs in any of the tried ways. Write stores both lists in one file under a key, and Read
 * returns them only when asked with the same key. The fixture builds small samples in memory and a
 * folder for each test, so nothing depends on real game content. The damage test takes the bytes
 * of a good file, alters a copy and writes it back before each read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/content/ContentCache.hpp"

namespace bobblimo {
namespace {

class ContentCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the folder name, so tests running side by side do not
        // share a file.
        folder_ = std::filesystem::temp_directory_path() /
                  ("bobblimo-content-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / "content-cache.bin").string();

        engine::Sprite ball;
        ball.name = "ball";
        ball.image = engine::Image(3, 2, {10, 20, 30, 255});
        // One odd pixel with its own alpha makes swapped rows, columns or channels show up when
        // the pixels are compared. The pivot has different x and y for the same reason.
        ball.image.Set(1, 1, {200, 100, 50, 7});
        ball.pixelsPerUnit = 64.0F;
        ball.pivot = {0.25F, 0.75F};
        ball.turnless = true;
        engine::Sprite panel;
        panel.name = "panel";
        panel.image = engine::Image(1, 4, {1, 2, 3, 4});
        sprites_.push_back(std::move(ball));
        sprites_.push_back(std::move(panel));
        // The samples include silence and both ends of the symmetric 16-bit range, so a lost sign
        // or a swapped byte order would be noticed.
        const std::vector<std::int16_t> pcm{0, 1200, -32767, 32767, 5};
        clips_.push_back(engine::AudioClip::FromInt16("pop", pcm, 22050, 1));
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up cannot fail the
        // test.
        std::filesystem::remove_all(folder_, ec);
    }

    // The stream iterators copy every byte as it is, and binary mode avoids newline changes on
    // platforms that make them. A file that cannot be opened gives an empty vector.
    [[nodiscard]] std::vector<char> FileBytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteBytes(const std::vector<char>& bytes) const {
        // Truncating matters for the shortened cases: without it the tail of the earlier, longer
        // file would remain.
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder_;
    std::string path_;
    std::vector<engine::Sprite> sprites_;
    std::vector<engine::AudioClipPtr> clips_;
};

TEST_F(ContentCacheTest, ReadsBackWhatWasWrittenUnderTheSameKey) {
    ASSERT_TRUE(ContentCache::Write(path_, "program 1", sprites_, clips_));
    // Counting the folder's entries shows that no temporary file is left behind by a successful
    // write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1)
        << "only the file itself is left";
    const auto read = ContentCache::Read(path_, "program 1");
    ASSERT_TRUE(read.has_value());
    // The sizes must match before the loop indexes both lists with one counter.
    ASSERT_EQ(read->sprites.size(), sprites_.size());
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const engine::Sprite& a = sprites_[i];
        const engine::Sprite& b = read->sprites[i];
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.image.width(), a.image.width());
        EXPECT_EQ(b.image.height(), a.image.height());
        EXPECT_EQ(b.image.pixels(), a.image.pixels()) << a.name;
        EXPECT_EQ(b.pixelsPerUnit, a.pixelsPerUnit);
        EXPECT_EQ(b.pivot, a.pivot);
        EXPECT_EQ(b.turnless, a.turnless);
    }
    // Pictures come back made later from the file: dropped, they are read again, even once the
    // file itself has gone (a newer one renamed over it).
    const engine::Image& ball = read->sprites[0].image;
    EXPECT_TRUE(ball.remakeable());
    ball.DropPixels();
    // This proves that the pixels really were released, so the comparison after the removal cannot
    // pass on a copy still in memory.
    EXPECT_FALSE(ball.resident());
    std::filesystem::remove(path_);
    EXPECT_EQ(ball.pixels(), sprites_[0].image.pixels());
    ASSERT_EQ(read->clips.size(), 1U);
    EXPECT_EQ(read->clips[0]->name(), "pop");
    EXPECT_EQ(read->clips[0]->sampleRate(), 22050);
    EXPECT_EQ(read->clips[0]->channels(), 1);
    EXPECT_EQ(read->clips[0]->pcm(), clips_[0]->pcm());
}

TEST_F(ContentCacheTest, PicturesMadeLaterAreNotKept) {
    engine::Sprite later;
    later.name = "backdrop";
    // The recipe returns 16 bytes, four for each pixel of a 2 by 2 picture.
    later.image = engine::Image::Later(2, 2, std::make_shared<const engine::Image::Recipe>(
                                                 [] { return std::vector<std::uint8_t>(16, 9); }));
    sprites_.push_back(std::move(later));
    ASSERT_TRUE(ContentCache::Write(path_, "k", sprites_, clips_));
    const auto read = ContentCache::Read(path_, "k");
    ASSERT_TRUE(read.has_value());
    // Three sprites went in and two come back. Leaving out the third does not make Write fail.
    EXPECT_EQ(read->sprites.size(), 2U);
}

TEST_F(ContentCacheTest, AnythingButTheSameWholeFileIsRefused) {
    ASSERT_TRUE(ContentCache::Write(path_, "program 1", sprites_, clips_));
    const std::vector<char> good = FileBytes();
    // The cases below index bytes 0 and 40 to 42 and count 40 back from the end, so the file must
    // be long enough for those positions to exist.
    ASSERT_GT(good.size(), 64U);
    // The key has a default, so only the cases about the key name one; the others ask with the
    // right key and differ only in the bytes.
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
        std::string key = "program 1";
    };
    // The first two cases leave the bytes alone and fail on the key. The others cover lengths
    // (nothing, half, one less, one more), a single flipped bit, a changed first byte and large
    // values written over bytes 40 to 42. Each must end as an empty result, not as a crash or an
    // exception.
    const std::vector<Case> cases{
        {"another program's file", [](std::vector<char>&) {}, "program 2"},
        {"no key asked", [](std::vector<char>&) {}, ""},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"one byte missing", [](std::vector<char>& b) { b.pop_back(); }},
        {"one byte more", [](std::vector<char>& b) { b.push_back('x'); }},
        {"a pixel changed", [](std::vector<char>& b) { b[b.size() - 40] ^= 0x10; }},
        {"another header", [](std::vector<char>& b) { b[0] = 'X'; }},
        {"a huge size", [](std::vector<char>& b) { b[40] = '\x7f'; b[41] = '\x7f'; b[42] = '\x7f'; }},
    };
    for (const Case& c : cases) {
        // Every case starts from a copy of the good bytes, so damage does not pile up from one to
        // the next.
        std::vector<char> bytes = good;
        c.damage(bytes);
        WriteBytes(bytes);
        EXPECT_FALSE(ContentCache::Read(path_, c.key).has_value()) << c.what;
    }
    std::filesystem::remove(path_);
    EXPECT_FALSE(ContentCache::Read(path_, "program 1").has_value()) << "missing";
}

TEST_F(ContentCacheTest, AFolderThatCannotBeWrittenIsReportedNotThrown) {
    // The parent folder does not exist, and Write does not create it. An empty path or an empty
    // key is refused in the same way, by returning false.
    const std::string nowhere = (folder_ / "no such folder" / "content-cache.bin").string();
    EXPECT_FALSE(ContentCache::Write(nowhere, "k", sprites_, clips_));
    EXPECT_FALSE(ContentCache::Write("", "k", sprites_, clips_));
    EXPECT_FALSE(ContentCache::Write(path_, "", sprites_, clips_));
}

}  // namespace
}  // namespace bobblimo
