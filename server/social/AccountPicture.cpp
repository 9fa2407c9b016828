/*
 * Draws an account's picture and packs it as a PNG held in a string. The id is hashed, the digest
 * picks the colour and the cells, the pixels are laid out row by row, and zlib packs them into a
 * single IDAT chunk. Nothing but the id feeds the result, so changing the seed text or the use of
 * the digest changes existing accounts' pictures.
 */
#include "server/social/AccountPicture.hpp"

#include <array>
#include <stdexcept>
#include <vector>

#include <sodium.h>
#include <zlib.h>

#include "server/security/Sodium.hpp"

namespace bobblimo::server {

namespace {

void PutBigEndian(std::string& out, std::uint32_t value) {
  out += static_cast<char>((value >> 24) & 0xff);
  out += static_cast<char>((value >> 16) & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
  out += static_cast<char>(value & 0xff);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so those two are joined first.
  std::string body(type, 4);
  body += data;
  out += body;
  PutBigEndian(out, static_cast<std::uint32_t>(
                        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

std::string AccountPicturePng(std::int64_t accountId) {
  EnsureSodium();
  const std::string seed = "bobblimo-picture:" + std::to_string(accountId);
  std::array<unsigned char, 16> digest{};
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(seed.data()), seed.size(),
                     nullptr, 0);

  // Each channel falls in 64 to 223, which stays darker than the paper.
  const std::array<unsigned char, 3> ink = {static_cast<unsigned char>(64 + digest[0] % 160),
                                            static_cast<unsigned char>(64 + digest[1] % 160),
                                            static_cast<unsigned char>(64 + digest[2] % 160)};
  const std::array<unsigned char, 3> paper = {240, 240, 236};
  // 5 x 5 cells mirrored left to right; 15 bits choose the cells of the left three columns.
  const std::uint32_t bits = static_cast<std::uint32_t>(digest[3]) | (static_cast<std::uint32_t>(digest[4]) << 8);
  auto filled = [bits](int column, int row) {
    // Columns 3 and 4 reuse columns 1 and 0. Cell (4, 2) reads bit 2 * 3 + 0 = 6.
    const int mirrored = column < 3 ? column : 4 - column;
    return ((bits >> (row * 3 + mirrored)) & 1U) != 0;
  };

  constexpr int margin = 14;
  // (128 - 28) / 5 = 20 pixels, so the pattern spans pixels 14 to 113.
  constexpr int cell = (kPictureSize - 2 * margin) / 5;
  std::vector<unsigned char> raw;
  raw.reserve(static_cast<std::size_t>(kPictureSize) * (kPictureSize * 3 + 1));
  for (int y = 0; y < kPictureSize; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < kPictureSize; ++x) {
      const int cx = (x - margin) / cell;
      const int cy = (y - margin) / cell;
      // Division truncates toward zero: x = 13 gives cx = 0, so the margin needs its own test.
      const bool inside = x >= margin && y >= margin && cx < 5 && cy < 5;
      const auto& colour = inside && filled(cx, cy) ? ink : paper;
      raw.insert(raw.end(), colour.begin(), colour.end());
    }
  }

  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                6) != Z_OK) {
    throw std::runtime_error("picture compression failed");
  }
  // compressBound gave the worst case; compress2 has since set packedSize to the real length.
  packed.resize(packedSize);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBigEndian(header, kPictureSize);
  PutBigEndian(header, kPictureSize);
  header += '\x08';  // bit depth
  header += '\x02';  // colour type: RGB
  // Compression, filter and interlace methods, all zero.
  header += std::string(3, '\0');
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace bobblimo::server
