// An RGBA picture in memory (8 bits per channel, straight alpha, first row at the top).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(Color c);
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return width_ <= 0 || height_ <= 0; }
    /// Row-major RGBA bytes, 4 × width × height, row 0 at the top.
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    [[nodiscard]] std::vector<std::uint8_t>& pixels() { return pixels_; }

    /// The pixel at column x, row y (row 0 at the top); outside the picture a clear pixel.
    [[nodiscard]] Rgba8 At(int x, int y) const;
    /// Ignored outside the picture.
    void Set(int x, int y, Rgba8 value);
    void Fill(Rgba8 value);
    /// Replaces size and contents; a byte count that does not match width × height × 4 is refused.
    bool Assign(int width, int height, std::vector<std::uint8_t> rgba);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
