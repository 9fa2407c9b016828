// Encodes an Image as a PNG file (8-bit RGBA), for screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.hpp"

namespace engine {

class PngWriter {
public:
    /// The PNG bytes of `image`; empty for an empty image. Compressed with zlib when the build
    /// has it, otherwise stored uncompressed (still a valid PNG).
    [[nodiscard]] static std::vector<std::uint8_t> Encode(const Image& image);
    /// Writes the PNG to `path`; false (and logged) when the image is empty or the file fails.
    static bool Write(const Image& image, const std::string& path);
    /// The CRC-32 that PNG chunks carry.
    [[nodiscard]] static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
};

}  // namespace engine
