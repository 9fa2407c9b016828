// The map's daily calendar and timed gift: the schedule, the two panels, their buttons on the
// map and the listeners that pay the prizes.
#pragma once

namespace engine {
class Scene;
}

namespace bobblimo {

class MenuManager;

class RewardPanels {
public:
    /// Needs the menus' canvas; the prize tables come from the settings file "Monetisation".
    static void Build(const engine::Scene& scene, MenuManager& menus);
};

}  // namespace bobblimo
