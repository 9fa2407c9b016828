// Reads a PNG file held in memory into an engine picture (the friends' and the player's pictures).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.hpp"

namespace bobblimo {

class PngPicture {
public:
    /// The picture as straight RGBA, or nullopt with `error` set for anything that is not a
    /// readable PNG of at most `maxSide` pixels a side.
    static std::optional<engine::Image> Decode(std::string_view bytes, std::string& error, int maxSide = 1024);
    /// The top-left `side` × `side` pixels (fewer where the picture is smaller).
    static engine::Image TopLeft(const engine::Image& image, int side);
};

}  // namespace bobblimo
