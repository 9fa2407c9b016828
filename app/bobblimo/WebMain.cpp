// Bobblimo in a web page. The profile comes back from the browser's storage before the first
// scene; then the browser's animation frames drive the game, one engine frame each.
//   arguments (the page makes them from its address): [--ui-log] [--level N]
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "app/bobblimo/UiProbe.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/sdl/SdlApp.hpp"
#include "engine/sdl/SdlAudioBackend.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "engine/storage/SqliteStore.hpp"
#include "engine/web/WebFileSystem.hpp"
#include "engine/web/WebPage.hpp"
#include "engine/web/WebStore.hpp"
#include "game/scenes/GameInstall.hpp"

namespace {

constexpr const char* kStoreFolder = "/bobblimo";
constexpr const char* kStoreFile = "/bobblimo/profile.db";
constexpr const char* kAssets = "/assets";

/// Everything the page keeps while it is open.
struct WebGame {
    engine::Log log;
    bool uiLog = false;
    int level = 0;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::SdlApp> app;
    int mapFrames = 0;
};

void ParseArgs(WebGame& game, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--ui-log") {
            game.uiLog = true;
        } else if (args[i] == "--level" && i + 1 < args.size()) {
            const std::string& v = args[++i];
            int n = 0;
            const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec == std::errc() && p == v.data() + v.size() && n > 0) game.level = n;
            else game.log.Warning("--level needs a positive whole number, not '" + v + "'");
        } else {
            game.log.Warning("Unknown page argument '" + args[i] + "'");
        }
    }
}

/// A hidden tab is a phone app sent to the background: the game saves, sound and time stop.
EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto& game = *static_cast<WebGame*>(data);
    if (game.engine) game.engine->SendApplicationPause(event->hidden != 0);
    return EM_FALSE;
}

bool Start(WebGame& game) {
    engine::EngineConfig config;
    config.store = std::make_unique<engine::WebStore>(std::make_unique<engine::SqliteStore>(kStoreFile));
    config.assetsRoot = kAssets;
    game.engine = std::make_unique<engine::Engine>(std::move(config));
    engine::Engine& eng = *game.engine;

    engine::SdlWindowConfig windowConfig;
    // Any upright phone fills the page; a wider page gets bars at the sides.
    windowConfig.tallestAspect = 1.0F / 2.17F;
    game.window = std::make_unique<engine::SdlWindow>(eng, windowConfig);
    if (!game.window->ok()) {
        game.log.Error("The game could not draw into the page (no WebGL?)");
        return false;
    }
    // Browsers start sound only after the first touch or click; until then the mixer waits.
    if (auto audio = engine::SdlAudioBackend::Open()) eng.Service<engine::AudioMixer>().SetBackend(std::move(audio));
    emscripten_set_visibilitychange_callback(&game, EM_FALSE, OnVisibility);

    bobblimo::GameInstall::Install(eng);
    if (game.uiLog) {
        engine::GameObject& holder = eng.CreateObject("UiProbe");
        holder.AddComponent<bobblimo::UiProbe>(game.window->layout());
        eng.DontDestroyOnLoad(holder);
    }
    if (game.level > 0) {
        eng.store().SetInt("OpenLevel", game.level);
        eng.scenes().LoadScene("game");
    } else {
        eng.scenes().LoadScene("map");
    }
    engine::SdlAppOptions options;
    options.targetFps = 0;  // the browser paces the frames
    game.app = std::make_unique<engine::SdlApp>(eng, *game.window, options);
    return true;
}

void Frame(void* data) {
    auto& game = *static_cast<WebGame*>(data);
    if (!game.app) {
        if (!engine::WebFileSystem::Ready()) return;
        if (!Start(game)) {
            engine::WebPage::SetPhase("failed");
            emscripten_cancel_main_loop();
            return;
        }
        engine::WebPage::SetPhase("running");
        return;
    }
    if (!game.app->RunFrame()) {
        game.engine->store().Save();
        engine::WebPage::SetPhase("stopped");
        emscripten_cancel_main_loop();
        return;
    }
    // The frame that loads a scene draws the one before it: the map is on screen one frame later.
    if (game.mapFrames < 2 && game.engine->scenes().activeSceneName() == "map" && ++game.mapFrames == 2)
        engine::WebPage::MarkMapDrawn();
}

}  // namespace

int main(int argc, char** argv) {
    // The page lives as long as the tab: the game object is handed to the browser's frame loop.
    auto game = std::make_unique<WebGame>();
    ParseArgs(*game, std::vector<std::string>(argv + 1, argv + argc));
    engine::WebPage::SetPhase("loading profile");
    engine::WebFileSystem::Mount(kStoreFolder);
    emscripten_set_main_loop_arg(Frame, game.release(), 0, EM_TRUE);
    return 0;
}
