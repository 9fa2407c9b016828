/*
 * Builds a PNG in memory and writes it to disk in one go. Encode lays the pixels out as filtered
 * rows, compresses them with Deflate and wraps the results in chunks, each closed by a Crc32.
 * Write adds the file handling and logs the outcome.
 */
#include "engine/render/PngWriter.hpp"

#include <algorithm>
#include <array>
#include <fstream>

#include "engine/core/Log.hpp"

#if defined(BOBBLIMO_HAVE_ZLIB)
#include <zlib.h>
#endif

namespace engine {

namespace {

// Most significant byte first, as PNG and the zlib trailer require: 0x01020304 becomes 01 02 03
// 04.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24U));
    out.push_back(static_cast<std::uint8_t>(v >> 16U));
    out.push_back(static_cast<std::uint8_t>(v >> 8U));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length counts the data alone, while the checksum covers type and data but not the length;
// `start` marks where that range begins. `type` has five chars because of its closing NUL, which
// is not written.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, PngWriter::Crc32(out.data() + start, out.size() - start));
}

/// A zlib stream of "stored" deflate blocks: no compression, but any decoder reads it.
std::vector<std::uint8_t> StoreDeflate(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t pos = 0;
    do {
        // A stored block holds its length in 16 bits, so longer input is split: 70000 bytes become
        // blocks of 65535 and 4465. The loop tests at its end, so empty input still yields the one
        // final block a stream needs.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        out.push_back(last ? 1 : 0);
        // The length goes low byte first, unlike PutU32, followed by its bitwise complement, which
        // decoders check.
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(static_cast<std::uint8_t>(n >> 8U));
        out.push_back(static_cast<std::uint8_t>(~n));
        out.push_back(static_cast<std::uint8_t>(~n >> 8U));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                   raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes, which ends a zlib stream. A single byte 1 gives a = 2
    // and b = 2, stored as 0x00020002.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521U;
        b = (b + a) % 65521U;
    }
    PutU32(out, (b << 16U) | a);
    return out;
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& raw) {
#if defined(BOBBLIMO_HAVE_ZLIB)
    // The buffer starts at the worst-case size; compress2 then sets `size` to the bytes really
    // used, and the resize trims the rest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) == Z_OK) {
        out.resize(size);
        return out;
    }
#endif
    // Reached when zlib is not built in or when compress2 fails.
    return StoreDeflate(raw);
}

}  // namespace

std::uint32_t PngWriter::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    // Computed at compile time: entry n is the effect of shifting the byte n through the reflected
    // polynomial, so the loop below handles a whole byte per step.
    static constexpr auto kTable = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1U) : c >> 1U;
            t[n] = c;
        }
        return t;
    }();
    // Inverting on entry and on return lets a result be passed back as `crc` to continue over more
    // data, as if both pieces were one.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = kTable[(crc ^ data[i]) & 0xFFU] ^ (crc >> 8U);
    return ~crc;
}

std::vector<std::uint8_t> PngWriter::Encode(const Image& image) {
    if (image.empty()) return {};
    const auto w = static_cast<std::size_t>(image.width());
    const auto h = static_cast<std::size_t>(image.height());
    // Each row: filter type 0 ("none") and the row's bytes.
    std::vector<std::uint8_t> raw;
    // One filter byte plus four bytes per pixel for each row: a 2 by 2 image takes 2 * (8 + 1) =
    // 18 bytes.
    raw.reserve(h * (w * 4 + 1));
    const auto& px = image.pixels();
    for (std::size_t y = 0; y < h; ++y) {
        raw.push_back(0);
        const auto row = px.begin() + static_cast<std::ptrdiff_t>(y * w * 4);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(w * 4));
    }
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(w));
    PutU32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", Deflate(raw));
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const Image& image, const std::string& path) {
    const std::vector<std::uint8_t> bytes = Encode(image);
    if (bytes.empty()) {
        Log::Current().Error("Screenshot not written: the picture is empty");
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // A failed open, write or close leaves the stream in a failed state, so this one test after
    // close covers all three.
    if (!file) {
        Log::Current().Error("Screenshot not written: cannot write \"" + path + "\"");
        return false;
    }
    Log::Current().Info("Screenshot written to " + path);
    return true;
}

}  // namespace engine
