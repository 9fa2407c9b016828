// Lays out the "game" scene: layers, templates, the field, the walls, the launcher slots and the
// play controller with every scene value it reads.
#pragma once

#include "game/playfield/FieldLayers.hpp"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace bobblimo {

class GameSceneBuilder {
public:
    /// Registers the scene under the name "game".
    static void Register(engine::Engine& engine);
    /// Builds the scene's objects; run by the engine when "game" loads.
    static void Build(engine::Scene& scene);

    // Where the scene puts what is not the field (the field's own measures: FieldGeometry).
    static constexpr float kLauncherY = -5.0F;
    static constexpr float kCameraY = 0.5F;  // the view's centre, above the field's middle
};

}  // namespace bobblimo
