// Finds a font file on this machine: through fontconfig when the build has it, else known paths.
#pragma once

#include <string>

namespace engine {

class SdlFontFinder {
public:
    /// Path of a regular or bold sans-serif font file (DejaVu Sans preferred); empty if none.
    [[nodiscard]] static std::string Find(bool bold);
};

}  // namespace engine
