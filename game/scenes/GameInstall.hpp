// Puts the whole game onto an engine: scenes, effect templates, pictures and sounds.
#pragma once

namespace engine {
class Engine;
}

namespace bobblimo {

struct GameInstallOptions {
    /// Paint the pictures and synthesise the sounds, and show the teaching panels (the window wants
    /// them; the simulator doesn't).
    bool content = true;
};

class GameInstall {
public:
    /// Registers the "map" and "game" scenes and the effect templates; with content, also the
    /// art and the sounds, and fills the sound bank each time a scene brings one.
    static void Install(engine::Engine& engine, GameInstallOptions options = {});
    /// The templates that need no level: the effects and the power-up effects, each name once.
    /// Install calls it; so does a test that builds a scene without installing the game.
    static void RegisterTemplates(engine::Engine& engine);
};

}  // namespace bobblimo
