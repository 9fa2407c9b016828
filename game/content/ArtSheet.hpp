// Collects the pictures made at start-up, each with its size in world units and pivot.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "game/content/Canvas.hpp"

namespace bobblimo {

class ArtSheet {
public:
    /// Adds the canvas as a picture; `pixelsPerUnit` fixes its world size, `pivot` is measured
    /// from the lower-left corner as the sprite library expects.
    void Add(std::string name, const Canvas& canvas, float pixelsPerUnit, engine::Vec2 pivot = {0.5F, 0.5F});

    [[nodiscard]] const std::vector<engine::Sprite>& sprites() const { return sprites_; }
    [[nodiscard]] std::vector<engine::Sprite> Take() { return std::move(sprites_); }

private:
    std::vector<engine::Sprite> sprites_;
};

}  // namespace bobblimo
