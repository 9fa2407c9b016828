// The game's clips by name, made at start-up; the sound bank and the music take theirs from here.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

/// Reach it with engine.Service<SoundLibrary>().
class SoundLibrary {
public:
    SoundLibrary() = default;
    explicit SoundLibrary(engine::Engine& engine);

    /// Adds or replaces the clip under its own name; a null or unnamed clip is refused (logged).
    bool Register(engine::AudioClipPtr clip);
    /// The clip with this name, or nullptr.
    [[nodiscard]] engine::AudioClipPtr Find(std::string_view name) const;
    /// "name0", "name1" … in order, up to the first missing number.
    [[nodiscard]] std::vector<engine::AudioClipPtr> FindNumbered(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> names() const;
    [[nodiscard]] std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, engine::AudioClipPtr, std::less<>> clips_;
};

}  // namespace bobblimo
