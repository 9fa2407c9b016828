// The engine-wide set of named pictures that sprite renderers and the interface draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.hpp"

namespace engine {

class Engine;

/// Reach it with engine.Service<SpriteLibrary>(). Pictures are made by the game at start-up and
/// registered by name; backends upload them lazily the first time they are drawn.
class SpriteLibrary {
public:
    explicit SpriteLibrary(Engine& engine);

    /// Adds or replaces the picture under `sprite.name`. An empty name or picture is refused
    /// (logged). Returns the stored sprite, or nullptr when refused.
    const Sprite* Register(Sprite sprite);
    const Sprite* Register(std::string name, Image image, float pixelsPerUnit = 100.0F, Vec2 pivot = {0.5F, 0.5F});
    void Remove(std::string_view name);

    /// The picture with this name, or nullptr.
    [[nodiscard]] const Sprite* Find(std::string_view name) const;
    [[nodiscard]] bool Has(std::string_view name) const { return Find(name) != nullptr; }
    [[nodiscard]] std::vector<std::string> names() const;
    [[nodiscard]] std::size_t size() const { return sprites_.size(); }
    /// Changes whenever a picture is added, replaced or removed; lets renderers cache lookups.
    [[nodiscard]] std::uint64_t generation() const { return generation_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<Sprite>, Hash, std::equal_to<>> sprites_;
    std::uint64_t generation_ = 1;
    std::uint64_t nextUid_ = 1;
};

}  // namespace engine
