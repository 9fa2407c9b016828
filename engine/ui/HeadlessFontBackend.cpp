/*
 * Estimates text size by counting characters and lines, without loading a font. For example,
 * "ab\nc" at size 10 measures 10 by 20, and empty text is 0 wide but still one line high.
 */
#include "engine/ui/HeadlessFontBackend.hpp"

#include <algorithm>

namespace engine {

Vec2 HeadlessFontBackend::Measure(std::string_view text, float fontSize, bool /*bold*/) {
    const float size = std::max(0.0F, fontSize);
    int widest = 0;
    int current = 0;
    int lines = 1;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        if ((byte & 0xC0U) != 0x80U) widest = std::max(widest, ++current);  // skip UTF-8 continuation bytes
    }
    return {static_cast<float>(widest) * size * 0.5F, static_cast<float>(lines) * size};
}

}  // namespace engine
