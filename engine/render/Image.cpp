/*
 * Holds a picture as raw bytes, as a recipe that can produce them, or as both. Reading makes
 * missing bytes through Make, DropPixels frees them again, and writing or assigning gives up the
 * recipe so that edits can't be lost to a remake.
 */
#include "engine/render/Image.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/FreedMemory.hpp"

namespace engine {

namespace {
constexpr std::size_t kTrimAfterBytes = std::size_t{512} * 1024;
// Clamping keeps the result within a byte; rounding turns 0.5 into 128, not 127.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(math::Clamp01(v) * 255.0F)); }
}  // namespace

Rgba8 Rgba8::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4U) {
    Fill(fill);
}

Image Image::Later(int width, int height, std::shared_ptr<const Recipe> recipe) {
    Image image;
    image.width_ = std::max(0, width);
    image.height_ = std::max(0, height);
    image.recipe_ = std::move(recipe);
    // A null pointer or an empty function can't be called, so the picture becomes an ordinary
    // clear one.
    if (!image.recipe_ || !*image.recipe_) image = Image(width, height);
    return image;
}

// Needs recipe_ to be set, which pixels() checks. It can be const because pixels_ is a mutable
// cache.
void Image::Make() const {
    const std::size_t bytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4U;
    std::vector<std::uint8_t> made = (*recipe_)();
    if (made.size() != bytes) made.assign(bytes, 0);
    pixels_ = std::move(made);
    // A recipe for a large picture paints on large scratch canvases that the allocator would
    // otherwise keep; a small one is not worth the walk through the heap.
    if (bytes >= kTrimAfterBytes) ReturnFreedMemory();
}

void Image::DropPixels() const {
    if (recipe_) {
        pixels_.clear();
        // clear() alone would keep the capacity allocated.
        pixels_.shrink_to_fit();
    }
}

Rgba8 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::vector<std::uint8_t>& px = pixels();
    // Four bytes per pixel: in a picture 10 wide, column 3 of row 2 starts at byte 92.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4U;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

void Image::Set(int x, int y, Rgba8 value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // The writable pixels() drops the recipe; a position outside has returned before this and
    // leaves it in place.
    std::vector<std::uint8_t>& px = pixels();
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4U;
    px[i] = value.r;
    px[i + 1] = value.g;
    px[i + 2] = value.b;
    px[i + 3] = value.a;
}

void Image::Fill(Rgba8 value) {
    std::vector<std::uint8_t>& px = pixels();
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        px[i] = value.r;
        px[i + 1] = value.g;
        px[i + 2] = value.b;
        px[i + 3] = value.a;
    }
}

bool Image::Assign(int width, int height, std::vector<std::uint8_t> rgba) {
    // Negative sizes are refused before the casts, which would turn them into huge unsigned
    // values. A refusal leaves the picture unchanged.
    if (width < 0 || height < 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U)
        return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    recipe_.reset();
    return true;
}

}  // namespace engine
