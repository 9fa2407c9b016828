/*
 * Saves finished pictures and sounds to one binary file and loads them back if the key and
 * checksum match. Write puts down the magic text, then through a Writer the key, the sprites and
 * the clips, and last the Writer's sum. Parse walks the same fields in the same order with a
 * Reader, so a change to one side needs the same change to the other. Sound samples are loaded at
 * once, while pixels are just checked and get a recipe that reads them later from the file, which
 * those recipes share and keep open.
 */
#include "game/content/ContentCache.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <istream>
#include <system_error>
#include <type_traits>

namespace bobblimo {

namespace {

// Parse compares this text before anything else, so changing it makes it turn down files written
// with the earlier text.
constexpr std::string_view kMagic = "bobblimo content 1\n";
constexpr std::uint32_t kMostItems = 100000;
constexpr std::uint64_t kMostBytes = std::uint64_t{1} << 30U;

/// A checksum over whole 64-bit words (and the tail bytes): quick enough for tens of megabytes.
class Checksum {
public:
    // The sum depends on how the data is cut into calls, because leftover bytes are mixed one by
    // one. Ten bytes in one call give one word and two single bytes; as two calls of five they
    // give ten single bytes. Writer and Reader must therefore pass the same pieces, or cut them at
    // multiples of eight.
    void Add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, p, 8);
            Mix(w);
        }
        for (; size > 0; ++p, --size) Mix(*p);
    }
    [[nodiscard]] std::uint64_t value() const { return h_; }

private:
    // With an odd multiplier each of these steps can be undone modulo 2^64, so two inputs that
    // differ in a single mixed word end in different sums.
    void Mix(std::uint64_t w) {
        h_ ^= w;
        h_ *= 0x100000001B3ULL;
        h_ ^= h_ >> 29U;
    }
    std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

class Writer {
public:
    // Keeps a pointer to the stream, which must outlive the Writer. Stream errors are not reported
    // call by call: they stay set in the stream, and ContentCache::Write tests them once at the
    // end.
    explicit Writer(std::ofstream& out) : out_(&out) {}
    void Bytes(const void* data, std::size_t size) {
        out_->write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        sum_.Add(data, size);
    }
    template <class T>
    void Value(T v) {
        // Values go out as their bytes in memory, so the byte order and the type's size are part
        // of the file format; callers cast to fixed-width types where the source type might vary.
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        Value(static_cast<std::uint32_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    [[nodiscard]] std::uint64_t sum() const { return sum_.value(); }

private:
    std::ofstream* out_;
    Checksum sum_;
};

/// Reads the file piece by piece straight into the pictures' and sounds' own memory (no second
/// copy of tens of megabytes), never past the `size` bytes it was given.
class Reader {
public:
    Reader(std::istream& in, std::uint64_t size) : in_(&in), left_(size) {}
    bool Bytes(void* out, std::size_t size) {
        // The limit is tested before the read, so the closing checksum can never be taken for
        // content. A failed call leaves the sum and the remaining count as they were.
        if (size > left_ || !in_->read(static_cast<char*>(out), static_cast<std::streamsize>(size))) return false;
        sum_.Add(out, size);
        left_ -= size;
        return true;
    }
    template <class T>
    bool Value(T& v) {
        return Bytes(&v, sizeof v);
    }
    bool Text(std::string& s) {
        std::uint32_t n = 0;
        // The length is compared with what is left before the string grows; otherwise a damaged
        // length could ask for almost 4 GiB.
        if (!Value(n) || n > left_) return false;
        s.resize(n);
        return Bytes(s.data(), n);
    }
    /// Reads `size` bytes only to check them; 64 KiB at a time (whole words, so the checksum
    /// comes out as if they were read at once).
    bool Skip(std::size_t size) {
        std::vector<char> chunk(std::min<std::size_t>(size, 64 * 1024));
        while (size > 0) {
            const std::size_t n = std::min(size, chunk.size());
            if (!Bytes(chunk.data(), n)) return false;
            size -= n;
        }
        return true;
    }
    [[nodiscard]] bool atEnd() const { return left_ == 0; }
    [[nodiscard]] std::uint64_t left() const { return left_; }
    [[nodiscard]] std::uint64_t sum() const { return sum_.value(); }

private:
    std::istream* in_;
    std::uint64_t left_;
    Checksum sum_;
};

/// The kept file, open for as long as a picture may be read from it again (a newer file renamed
/// over it leaves this one readable).
struct OpenFile {
    // The recipes of one file share its single read position, so a seek and the read after it must
    // happen under this lock.
    std::mutex lock;
    std::ifstream in;
};

/// A picture's pixels from where they lie in the kept file; nothing when the read fails (the
/// picture is then clear).
std::shared_ptr<const engine::Image::Recipe> ReadLater(std::shared_ptr<OpenFile> file, std::streamoff at,
                                                       std::size_t bytes) {
    // The recipe owns a share of the open file, so the stream closes once the last recipe is gone.
    // The buffer is allocated before the lock is taken, which keeps the locked part short.
    return std::make_shared<const engine::Image::Recipe>([file = std::move(file), at, bytes] {
        std::vector<std::uint8_t> rgba(bytes);
        const std::lock_guard<std::mutex> hold(file->lock);
        // A failed read leaves its error flags set in the shared stream, and without this reset
        // the later reads of other pictures would fail too.
        file->in.clear();
        if (!file->in.seekg(at) || !file->in.read(reinterpret_cast<char*>(rgba.data()), static_cast<std::streamsize>(bytes)))
            return std::vector<std::uint8_t>{};
        return rgba;
    });
}

std::optional<CachedContent> Parse(const std::shared_ptr<OpenFile>& open, std::uint64_t size, const std::string& key) {
    std::istream& file = open->in;
    std::string magic(kMagic.size(), '\0');
    // The size test comes first because the subtraction below is unsigned: the magic has 19 bytes
    // and the checksum 8, so a file under 27 bytes would wrap to a huge limit.
    if (size < kMagic.size() + 8 || !file.read(magic.data(), static_cast<std::streamsize>(magic.size())) ||
        magic != kMagic)
        return std::nullopt;
    Reader in(file, size - kMagic.size() - 8);
    std::string fileKey;
    // A file under another key is given up here, before its pictures and sounds are read.
    if (!in.Text(fileKey) || fileKey != key) return std::nullopt;
    CachedContent content;
    std::uint32_t spriteCount = 0;
    if (!in.Value(spriteCount) || spriteCount > kMostItems) return std::nullopt;
    for (std::uint32_t i = 0; i < spriteCount; ++i) {
        engine::Sprite sprite;
        // Two positive 32-bit sizes times four stay below 2^64, so the comparison with the bytes
        // left cannot wrap.
        std::int32_t w = 0;
        std::int32_t h = 0;
        std::uint8_t turnless = 0;
        if (!in.Text(sprite.name) || !in.Value(w) || !in.Value(h) || !in.Value(sprite.pixelsPerUnit) ||
            !in.Value(sprite.pivot.x) || !in.Value(sprite.pivot.y) || !in.Value(turnless))
            return std::nullopt;
        // Sizes are checked against what the file still holds before anything is allocated.
        if (w <= 0 || h <= 0 || static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4U > in.left())
            return std::nullopt;
        // The pixels stay in the file until something draws the picture.
        const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4U;
        // The position must be taken before Skip moves past the pixels. Skip still feeds them to
        // the checksum, so a damaged picture is noticed now and not when it is first drawn.
        const std::streamoff at = file.tellg();
        if (at < 0 || !in.Skip(bytes)) return std::nullopt;
        sprite.image = engine::Image::Later(w, h, ReadLater(open, at, bytes));
        sprite.turnless = turnless != 0;
        content.sprites.push_back(std::move(sprite));
    }
    std::uint32_t clipCount = 0;
    if (!in.Value(clipCount) || clipCount > kMostItems) return std::nullopt;
    for (std::uint32_t i = 0; i < clipCount; ++i) {
        std::string name;
        std::int32_t rate = 0;
        std::int32_t channels = 0;
        std::uint64_t count = 0;
        if (!in.Text(name) || !in.Value(rate) || !in.Value(channels) || !in.Value(count)) return std::nullopt;
        // The count is in 16-bit samples. Dividing the bytes left by two, instead of doubling the
        // count, keeps a huge damaged count from overflowing: with 1000 bytes left, 500 samples
        // pass and 501 fail.
        if (rate <= 0 || channels <= 0 || count > in.left() / 2U) return std::nullopt;
        std::vector<std::int16_t> pcm(static_cast<std::size_t>(count));
        if (!in.Bytes(pcm.data(), pcm.size() * sizeof(std::int16_t))) return std::nullopt;
        content.clips.push_back(std::make_shared<const engine::AudioClip>(std::move(name), std::move(pcm), rate, channels));
    }
    std::uint64_t stored = 0;
    // The content must end exactly where the checksum begins. The checksum is read from the stream
    // directly, since it is neither in the Reader's limit nor part of the sum.
    if (!in.atEnd() || !file.read(reinterpret_cast<char*>(&stored), sizeof stored) || in.sum() != stored)
        return std::nullopt;
    return content;
}

}  // namespace

std::optional<CachedContent> ContentCache::Read(const std::string& path, const std::string& key) {
    if (path.empty() || key.empty()) return std::nullopt;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The error_code form reports a missing file here instead of throwing.
    if (ec || size > kMostBytes) return std::nullopt;
    auto file = std::make_shared<OpenFile>();
    file->in.open(path, std::ios::binary);
    if (!file->in) return std::nullopt;
    return Parse(file, size, key);
}

bool ContentCache::Write(const std::string& path, const std::string& key, const std::vector<engine::Sprite>& sprites,
                         const std::vector<engine::AudioClipPtr>& clips) {
    if (path.empty() || key.empty()) return false;
    // A name of its own, so two games starting at once never write into the same file.
    const std::string partial =
        path + "." + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        // Written past the Writer, so the magic stays out of the sum, just as Parse reads it
        // before making its Reader.
        file.write(kMagic.data(), static_cast<std::streamsize>(kMagic.size()));
        Writer out(file);
        out.Text(key);
        std::uint32_t resident = 0;
        // This test must match the one that skips sprites in the loop below, or Parse would look
        // for the wrong number of records. Of five sprites with two not in memory, three are
        // counted and three written.
        for (const engine::Sprite& s : sprites) resident += s.image.resident() && !s.image.empty() ? 1U : 0U;
        out.Value(resident);
        for (const engine::Sprite& s : sprites) {
            if (!s.image.resident() || s.image.empty()) continue;
            out.Text(s.name);
            out.Value(static_cast<std::int32_t>(s.image.width()));
            out.Value(static_cast<std::int32_t>(s.image.height()));
            out.Value(s.pixelsPerUnit);
            out.Value(s.pivot.x);
            out.Value(s.pivot.y);
            out.Value(static_cast<std::uint8_t>(s.turnless ? 1 : 0));
            // No byte count is stored for pixels. Parse works it out as width × height × 4, so the
            // vector must hold exactly that many bytes.
            const std::vector<std::uint8_t>& px = s.image.pixels();
            out.Bytes(px.data(), px.size());
        }
        std::uint32_t clipCount = 0;
        for (const engine::AudioClipPtr& c : clips) clipCount += c ? 1U : 0U;
        out.Value(clipCount);
        for (const engine::AudioClipPtr& c : clips) {
            if (!c) continue;
            out.Text(c->name());
            out.Value(static_cast<std::int32_t>(c->sampleRate()));
            out.Value(static_cast<std::int32_t>(c->channels()));
            out.Value(static_cast<std::uint64_t>(c->pcm().size()));
            out.Bytes(c->pcm().data(), c->pcm().size() * sizeof(std::int16_t));
        }
        const std::uint64_t sum = out.sum();
        file.write(reinterpret_cast<const char*>(&sum), sizeof sum);
        // Pushes out buffered bytes so that a full disk, for example, shows in the stream's state
        // before the test below.
        file.flush();
        if (!file) {
            file.close();
            std::remove(partial.c_str());
            return false;
        }
    }
    std::error_code ec;
    // The block above has closed the stream by now, so a complete file takes the place of the
    // earlier one.
    std::filesystem::rename(partial, path, ec);
    if (!ec) return true;
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return false;
}

}  // namespace bobblimo
