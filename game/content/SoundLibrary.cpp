/*
 * Keeps audio clips in a map under their own names and hands them out by exact name or as a
 * numbered series. Register fills the map, and the lookups read it without changing it, so a clip
 * can be found only after it was registered.
 */
#include "game/content/SoundLibrary.hpp"

#include "engine/core/Log.hpp"

namespace bobblimo {

// Nothing is taken from the engine; the library starts empty.
SoundLibrary::SoundLibrary(engine::Engine& /*engine*/) {}

bool SoundLibrary::Register(engine::AudioClipPtr clip) {
    if (!clip || clip->name().empty()) {
        engine::Log::Current().Error("sound library: a clip without a name was not added");
        return false;
    }
    std::string name = clip->name();
    clips_[std::move(name)] = std::move(clip);
    return true;
}

engine::AudioClipPtr SoundLibrary::Find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

// A gap hides what follows: with combo0, combo1 and combo3 registered, "combo" gives two clips.
// Without a number 0 the result is empty.
std::vector<engine::AudioClipPtr> SoundLibrary::FindNumbered(std::string_view name) const {
    std::vector<engine::AudioClipPtr> found;
    for (int i = 0;; ++i) {
        engine::AudioClipPtr clip = Find(std::string(name) + std::to_string(i));
        if (!clip) break;
        found.push_back(std::move(clip));
    }
    return found;
}

// The order is the map's, sorted by character code, so "Boom" comes before "alert".
std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace bobblimo
