/*
 * Owns named sprites on the heap and hands out plain pointers to them. A pointer stays valid while
 * other names come and go, but dies when its own name is replaced or removed; each such change
 * raises generation_, which tells holders to look up again.
 */
#include "engine/render/SpriteLibrary.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"

namespace engine {

SpriteLibrary::SpriteLibrary(Engine& /*engine*/) {}

const Sprite* SpriteLibrary::Register(Sprite sprite) {
    if (sprite.name.empty()) {
        Log::Current().Error("SpriteLibrary: a picture without a name was not registered");
        return nullptr;
    }
    if (sprite.image.empty()) {
        Log::Current().Error("SpriteLibrary: picture \"" + sprite.name + "\" is empty and was not registered");
        return nullptr;
    }
    // Written as a negated test so that NaN, like zero and negative values, also falls back to
    // 100.
    if (!(sprite.pixelsPerUnit > 0.0F)) sprite.pixelsPerUnit = 100.0F;
    sprite.uid = nextUid_++;
    ++generation_;
    auto owned = std::make_unique<Sprite>(std::move(sprite));
    const Sprite* stored = owned.get();
    // The key is a separate copy, because owned is moved from in the next statement.
    std::string key = owned->name;
    sprites_[std::move(key)] = std::move(owned);
    return stored;
}

const Sprite* SpriteLibrary::Register(std::string name, Image image, float pixelsPerUnit, Vec2 pivot) {
    Sprite s;
    s.name = std::move(name);
    s.image = std::move(image);
    s.pixelsPerUnit = pixelsPerUnit;
    s.pivot = pivot;
    return Register(std::move(s));
}

void SpriteLibrary::Remove(std::string_view name) {
    const auto it = sprites_.find(name);
    if (it == sprites_.end()) return;
    sprites_.erase(it);
    ++generation_;
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (const auto& [name, sprite] : sprites_) out.push_back(name);
    // The hash map has no useful order, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
