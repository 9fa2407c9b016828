// Puts what the player sees of the online side into a scene: the sign-in panel and buttons,
// sign-out, Share, the friends' pictures, the player's picture and greeting, and the level
// menus' leaderboard strip. One call from each scene builder, after its menus and the online
// side are built; without a server address it adds nothing (the offline game stays as it is).
#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace bobblimo {

class MenuManager;

class OnlineUiBuilder {
public:
    /// The map: panel, "FacebookButton", the settings panel's sign-in and sign-out, the
    /// friends' pictures, the player's card and the strip on "MenuPlay".
    static void BuildMap(const engine::Scene& scene, MenuManager& menus);
    /// A level: panel, the settings panel's buttons, Share and the strip on the win and failed panels.
    static void BuildGame(const engine::Scene& scene, MenuManager& menus);
    /// The "FriendAvatar" and "LeadboardIcon" templates (done by both builders).
    static void RegisterTemplates(engine::Engine& engine);
};

}  // namespace bobblimo
