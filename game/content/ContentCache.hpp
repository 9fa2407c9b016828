// The painted pictures and the made sounds kept in one file, so a later start reads them instead
// of making them again (they are most of the start-up's work).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/render/Sprite.hpp"

namespace bobblimo {

struct CachedContent {
    /// Pictures made later: their pixels are read from the file when first drawn, and again
    /// after the window dropped them.
    std::vector<engine::Sprite> sprites;
    std::vector<engine::AudioClipPtr> clips;
};

class ContentCache {
public:
    /// What the file holds, when it was written under the same `key` (the program that made it)
    /// and reads back whole and unchanged; nullopt otherwise (missing, other key, cut short,
    /// damaged), never an exception.
    static std::optional<CachedContent> Read(const std::string& path, const std::string& key);
    /// Writes through a file of its own beside it, renamed over it once complete; false when it
    /// cannot.
    /// Sprites without pixels in memory are left out.
    static bool Write(const std::string& path, const std::string& key, const std::vector<engine::Sprite>& sprites,
                      const std::vector<engine::AudioClipPtr>& clips);
};

}  // namespace bobblimo
