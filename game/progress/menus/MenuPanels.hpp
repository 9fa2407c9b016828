// Builds the menu canvas of a scene: the loading screen, every panel with its buttons, and the
// menu controller wired to them. The scene builders call it.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace bobblimo {

class MenuManager;

class MenuPanels {
public:
    /// "CanvasLoading", and "Canvas" with the pre-level panel, the shops, the settings, the
    /// rate prompt, the congratulations panel and the map's life and gem counters.
    static MenuManager& BuildMapMenus(const engine::Scene& scene);
    /// "CanvasLoading", and "Canvas" with pause, win, failed, the out-of-moves offer, the
    /// banners, the tutorials, the shops, the purchased panel and the settings.
    static MenuManager& BuildGameMenus(const engine::Scene& scene);
};

}  // namespace bobblimo
