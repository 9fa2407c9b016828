// Lays out the "map" scene: the path of level nodes, the marker, the camera and the menus.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace bobblimo {

class MapSceneBuilder {
public:
    /// Registers the scene under the name "map".
    static void Register(engine::Engine& engine);
    /// Builds the scene's objects; run by the engine when "map" loads.
    static void Build(engine::Scene& scene);

    /// Where the node of a level sits: the path winds up from level 1.
    [[nodiscard]] static engine::Vec3 NodePosition(int number);

    static constexpr float kCameraSize = 5.0F;
};

}  // namespace bobblimo
