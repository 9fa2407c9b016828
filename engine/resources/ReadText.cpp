/*
 * Appends a stream to a string piece by piece until the limit is reached or a read fails.
 */
#include "engine/resources/ReadText.hpp"

#include <algorithm>
#include <array>

namespace engine {

std::string ReadText(std::istream& in, std::size_t limit) {
    std::string text;
    std::array<char, 8192> piece;
    while (text.size() < limit && in) {
        const std::size_t want = std::min(piece.size(), limit - text.size());
        in.read(piece.data(), static_cast<std::streamsize>(want));
        // The last read usually falls short, so gcount gives the valid bytes.
        text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
    }
    return text;
}

}  // namespace engine
