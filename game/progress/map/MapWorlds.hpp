// The map's six painted worlds: a backdrop behind each world's stretch of the path and a sign
// where each world begins.
#pragma once

#include <array>
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace bobblimo {

class MapWorlds {
public:
    static constexpr std::array<const char*, 6> kNames{"Green Hills", "Sunset Dunes", "Deep Forest",
                                                       "Bubble Sea",  "Starry Night", "Candy Land"};
    /// Wider than the map's view on every screen the game is laid out for.
    static constexpr float kBackdropWidth = 14.0F;
    /// Beyond the first and last node the backdrops reach this far, for the tallest views.
    static constexpr float kEndMargin = 18.0F;

    /// "World 2 · Sunset Dunes" for world 2 (worlds count from 1).
    [[nodiscard]] static std::string Title(int world);
    /// The backdrops ("MapWorld1" …) under `holder`, and the signs on a canvas of their own, for a
    /// map of `count` levels.
    static void Build(const engine::Scene& scene, engine::GameObject& holder, int count);
};

}  // namespace bobblimo
