// Lays out the power-up part of the "game" scene: the four lamps, the boost buttons, the launcher
// swap object "Change" and the power-up effects runner. The boost shop panel is the menus'.
#pragma once

namespace engine {
class Scene;
}

namespace bobblimo {

/// Call from the game scene builder after the play controller and the menus.
void BuildPowerupHud(const engine::Scene& scene);

}  // namespace bobblimo
