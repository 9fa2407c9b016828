// Puts the rewarded videos and the prizes into a scene: one call from each scene builder, after
// its menus are built.
#pragma once

namespace engine {
class Scene;
}

namespace bobblimo {

class MenuManager;

class MonetisationBuilder {
public:
    /// The advertising start-up, the scene's rewarded video, every watch button of the menus and
    /// the reward popup's pictures.
    static void BuildAds(const engine::Scene& scene, MenuManager& menus);
    /// The map: BuildAds, and the daily calendar and the timed prize with their panels, buttons
    /// and listeners.
    static void BuildMap(const engine::Scene& scene, MenuManager& menus);
    /// A level: BuildAds.
    static void BuildGame(const engine::Scene& scene, MenuManager& menus);
};

}  // namespace bobblimo
