// A font stand-in for headless runs: every character is half the font size wide.
#pragma once

#include "engine/ui/FontBackend.hpp"

namespace engine {

/// A line of n characters (UTF-8 code points) measures n × size × 0.5 by size; the widest line wins.
class HeadlessFontBackend final : public FontBackend {
public:
    [[nodiscard]] Vec2 Measure(std::string_view text, float fontSize, bool bold) override;
};

}  // namespace engine
