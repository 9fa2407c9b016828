// An RGBA picture in memory (8 bits per channel, straight alpha, first row at the top).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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

/// A picture may be made later: its size is known at once, its pixels are made by a recipe the
/// first time anything reads them, and a holder that has copied them elsewhere (a texture) may
/// drop them again. A recipe must give the same bytes every time.
class Image {
public:
    /// Makes width × height × 4 bytes; anything else leaves the picture clear.
    using Recipe = std::function<std::vector<std::uint8_t>()>;

    Image() = default;
    Image(int width, int height, Rgba8 fill = {});
    /// A picture whose pixels `recipe` makes on first use.
    static Image Later(int width, int height, std::shared_ptr<const Recipe> recipe);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return width_ <= 0 || height_ <= 0; }
    /// Row-major RGBA bytes, 4 × width × height, row 0 at the top (made now if they were not).
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const {
        if (recipe_ && pixels_.empty() && !empty()) Make();
        return pixels_;
    }
    /// Writable bytes: the picture is then its own and no longer made by its recipe.
    [[nodiscard]] std::vector<std::uint8_t>& pixels() {
        if (recipe_ && pixels_.empty() && !empty()) Make();
        recipe_.reset();
        return pixels_;
    }
    /// Whether the pixels are in memory now.
    [[nodiscard]] bool resident() const { return !pixels_.empty() || empty(); }
    /// Whether DropPixels can free them (a recipe can make them again).
    [[nodiscard]] bool remakeable() const { return recipe_ != nullptr; }
    /// Frees the pixels of a picture its recipe can make again; otherwise nothing. The pixels
    /// are a cache of the recipe, so this is allowed on a const picture.
    void DropPixels() const;

    /// The pixel at column x, row y (row 0 at the top); outside the picture a clear pixel.
    [[nodiscard]] Rgba8 At(int x, int y) const;
    /// Ignored outside the picture.
    void Set(int x, int y, Rgba8 value);
    void Fill(Rgba8 value);
    /// Replaces size and contents; a byte count that does not match width × height × 4 is refused.
    bool Assign(int width, int height, std::vector<std::uint8_t> rgba);

private:
    void Make() const;

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    std::shared_ptr<const Recipe> recipe_;
};

}  // namespace engine
