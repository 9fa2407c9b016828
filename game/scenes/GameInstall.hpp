// Puts the whole game onto an engine: scenes, effect templates, pictures and sounds.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace bobblimo {

struct GameInstallOptions {
    /// Paint the pictures and synthesise the sounds, and show the teaching panels (the window wants
    /// them; the simulator doesn't).
    bool content = true;
};

/// Where the made pictures and sounds are kept between runs, and what made them (the program):
/// a later run with the same key reads them instead of making them. Either empty: no file.
struct ContentFile {
    std::string path;
    std::string key;
};

class GameInstall {
public:
    /// Registers the "map" and "game" scenes and the effect templates; with content, also the
    /// art and the sounds, and fills the sound bank each time a scene brings one.
    static void Install(engine::Engine& engine, GameInstallOptions options = {}, const ContentFile& kept = {});
    /// The templates that need no level: the effects and the power-up effects, each name once.
    /// Install calls it; so does a test that builds a scene without installing the game.
    static void RegisterTemplates(engine::Engine& engine);
};

}  // namespace bobblimo
