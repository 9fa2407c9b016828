// A named picture with its size in world units (pixels per unit) and its pivot.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"

namespace engine {

struct Sprite {
    std::string name;
    Image image;
    /// Picture pixels per world unit: a 100 px wide picture at 100 is one unit wide.
    float pixelsPerUnit = 100.0F;
    /// The point the object's position sits on, as a fraction of the picture from its lower-left
    /// corner: (0.5, 0.5) is the centre, (0, 0) the lower-left corner.
    Vec2 pivot{0.5F, 0.5F};
    /// Looks the same at any turn (a round, evenly lit picture): drawn unturned, so a turning
    /// parent neither re-bakes it every frame nor makes the software renderer turn it.
    bool turnless = false;
    /// Set by the library on registration; backends key their uploaded textures by it, so a
    /// re-registered picture is uploaded again.
    std::uint64_t uid = 0;

    /// Size in world units at scale 1.
    [[nodiscard]] Vec2 worldSize() const {
        const float ppu = pixelsPerUnit > 0.0F ? pixelsPerUnit : 100.0F;
        return {static_cast<float>(image.width()) / ppu, static_cast<float>(image.height()) / ppu};
    }
};

}  // namespace engine
