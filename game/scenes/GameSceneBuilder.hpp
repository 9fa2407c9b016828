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

    // The layers the playfield uses.
    static constexpr int kBorderLayer = FieldLayers::kBorder;
    static constexpr int kBallLayer = FieldLayers::kBall;
    static constexpr int kMeshLayer = FieldLayers::kMesh;
    static constexpr int kFallingLayer = FieldLayers::kFalling;
    static constexpr int kNewBallLayer = FieldLayers::kNewBall;

    // The field's layout, also read by tests.
    static constexpr float kCreatorX = -3.515F;  // column 0 of an even row; the field is centred on x 0
    static constexpr float kCreatorY = 6.2F;     // row 0
    static constexpr float kTopBorderY = 6.6F;
    static constexpr float kLeftBorder = -3.515F;
    static constexpr float kRightBorder = 3.515F;
    static constexpr float kBottomBorder = -5.5F;
    static constexpr float kLauncherY = -5.0F;
    static constexpr float kCameraY = 0.5F;  // the view's centre, above the field's middle
};

}  // namespace bobblimo
