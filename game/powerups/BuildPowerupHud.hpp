// Lays out the power-up part of the "game" scene: the four lamps, the boost buttons, the boost
// shop panel, the launcher swap object "Change" and the power-up effects runner.
#pragma once

namespace engine {
class Scene;
}

namespace bobblimo {

/// Call from the game scene builder after the play controller (and the menus, when the scene
/// has them: the shop then fills the menu controller's "MenuBoostShop" panel).
void BuildPowerupHud(const engine::Scene& scene);

}  // namespace bobblimo
