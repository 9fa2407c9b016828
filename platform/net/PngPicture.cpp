/*
 * Decodes through libpng's simplified interface in two steps, header first and pixels second, so
 * the size can be judged before memory is set aside for it. Each failure copies libpng's message
 * into the error text before the image is freed.
 */
#include "platform/net/PngPicture.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if BOBBLIMO_HAVE_PNG
#include <png.h>
#endif

namespace bobblimo {

std::optional<engine::Image> PngPicture::Decode(std::string_view bytes, std::string& error, int maxSide) {
#if BOBBLIMO_HAVE_PNG
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        error = std::string("not a PNG picture: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // With the default limit of 1024 a side, the pixel buffer below is at most 1024 * 1024 * 4 =
    // 4194304 bytes.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
        image.height > static_cast<png_uint_32>(maxSide)) {
        error = "picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels refused";
        png_image_free(&image);
        return std::nullopt;
    }
    // Must precede PNG_IMAGE_SIZE, which computes from the format; libpng converts grey, palette
    // and other layouts to it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        error = std::string("damaged PNG picture: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    engine::Image out;
    out.Assign(static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels));
    png_image_free(&image);
    return out;
#else
    (void)bytes;
    (void)maxSide;
    error = "pictures cannot be read in this build";
    return std::nullopt;
#endif
}

engine::Image PngPicture::TopLeft(const engine::Image& image, int side) {
    // A side of 50 on an 80 x 30 picture gives 50 x 30; a negative side gives an empty picture.
    const int w = std::min(side, image.width());
    const int h = std::min(side, image.height());
    engine::Image out(std::max(w, 0), std::max(h, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.Set(x, y, image.At(x, y));
    return out;
}

}  // namespace bobblimo
