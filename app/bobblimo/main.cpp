// Bobblimo in a window: the map, the levels, the menus, with mouse (and touch) input.
//   bobblimo [--level N] [--screenshot FILE --frames N] [--fixed-delta] [--fullscreen] [--size WxH] [--help]
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/bobblimo/SaveSoak.hpp"
#include "app/bobblimo/UiProbe.hpp"
#include "platform/web/SystemWebOpener.hpp"
#include "platform/web/WebOpeners.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FreedMemory.hpp"
#include "engine/sdl/SdlApp.hpp"
#include "engine/sdl/SdlAudioBackend.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "engine/storage/SqliteStore.hpp"
#include "game/scenes/GameInstall.hpp"

namespace {

struct Args {
    engine::SdlAppOptions app;
    engine::SdlWindowConfig window;
    int level = 0;  // open this level at once instead of the map
    bool help = false;
    std::string error;
};

bool ParseInt(const std::string& text, int& out) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out > 0;
}

Args Parse(const std::vector<std::string>& argv) {
    Args a;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& s = argv[i];
        const bool hasValue = i + 1 < argv.size();
        if (s == "--help" || s == "-h") {
            a.help = true;
        } else if (s == "--screenshot" && hasValue) {
            a.app.screenshotPath = argv[++i];
        } else if (s == "--frames" && hasValue) {
            if (!ParseInt(argv[++i], a.app.frames)) a.error = "--frames needs a positive whole number";
        } else if (s == "--level" && hasValue) {
            if (!ParseInt(argv[++i], a.level)) a.error = "--level needs a positive whole number";
        } else if (s == "--fixed-delta") {
            a.app.fixedFrameDelta = true;
        } else if (s == "--fullscreen") {
            a.window.fullscreen = true;
        } else if (s == "--size" && hasValue) {
            const std::string v = argv[++i];
            const auto x = v.find('x');
            if (x == std::string::npos || !ParseInt(v.substr(0, x), a.window.width) ||
                !ParseInt(v.substr(x + 1), a.window.height))
                a.error = "--size needs WIDTHxHEIGHT, e.g. 540x960";
        } else {
            a.error = "unknown option '" + s + "'";
        }
    }
    if (!a.app.screenshotPath.empty() && a.app.frames == 0) a.error = "--screenshot goes with --frames N";
    return a;
}

// Creates the profile's folder and opens the log file in it; the log's path, or empty when it
// could not be opened (the log then goes to stderr only).
std::string OpenLogBeside(engine::Log& log, const std::filesystem::path& storePath) {
    const std::filesystem::path folder = storePath.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / "bobblimo.log";
    if (ec || !log.OpenFile(file.string())) {
        std::fprintf(stderr, "bobblimo: cannot write the log file %s%s%s; logging to the terminal only\n",
                     file.string().c_str(), ec ? ": " : "", ec ? ec.message().c_str() : "");
        return {};
    }
    return file.string();
}

// SDL falls back to drawing nowhere when there is no display: a game nobody can see is no run,
// unless an off-screen one was asked for (SDL_VIDEODRIVER, or a screenshot run).
std::string NoDisplayProblem(bool offscreenAsked) {
    if (offscreenAsked || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};  // the window reports its own failure
    const char* chosen = SDL_GetCurrentVideoDriver();
    const std::string driver = chosen != nullptr ? chosen : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (driver != "offscreen" && driver != "dummy") return {};
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && std::string(asked).find(driver) != std::string::npos) return {};
    const auto shown = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(name) + (value != nullptr && *value != '\0' ? "=" + std::string(value) + " could not be opened"
                                                                        : " is not set");
    };
    return "no display to show the game on (" + shown("DISPLAY") + ", " + shown("WAYLAND_DISPLAY") +
           "; SDL fell back to its \"" + driver + "\" driver). Start it from a desktop session, or run it " +
           "off-screen on purpose with SDL_VIDEODRIVER=offscreen (bobblimo-sim plays levels headless).";
}

// What the kept pictures and sounds were made by: this very program file (its size and time).
// Empty where it cannot be told, and then nothing is kept.
std::string ProgramKey() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::uintmax_t size = std::filesystem::file_size(self, ec);
    if (ec) return {};
    const auto time = std::filesystem::last_write_time(self, ec);
    if (ec) return {};
    return self.string() + "|" + std::to_string(size) + "|" + std::to_string(time.time_since_epoch().count());
}

constexpr const char* kUsage =
    "usage: bobblimo [--level N] [--screenshot FILE --frames N] [--fixed-delta] [--fullscreen] [--size WxH]\n"
    "  F11 fullscreen, F12 screenshot, Escape back. BOBBLIMO_STORE moves the profile file.\n";

}  // namespace

int main(int argc, char** argv) {
    engine::ShareOneHeap();
    Args args = Parse(std::vector<std::string>(argv + 1, argv + argc));
    // Phones up to the tallest the layouts know (2.17 : 1) fill the window; only taller get bars.
    args.window.tallestAspect = 1.0F / 2.17F;
    if (args.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.error.empty()) {
        std::fprintf(stderr, "bobblimo: %s\n%s", args.error.c_str(), kUsage);
        return 2;
    }

    engine::Log log;
    const std::filesystem::path storePath = engine::SqliteStore::DefaultPath();
    // The folder exists before any message points into it.
    const std::string logPath = OpenLogBeside(log, storePath);
    if (const std::string problem = NoDisplayProblem(!args.app.screenshotPath.empty()); !problem.empty()) {
        log.SetEchoToStderr(false);  // one line on the terminal, the same in the log file
        log.Error(problem);
        std::fprintf(stderr, "bobblimo: %s\n", problem.c_str());
        return 1;
    }

    engine::EngineConfig config;
    config.store = std::make_unique<engine::SqliteStore>(storePath);
    config.assetsRoot = engine::Resources::FindAssetsRoot(BOBBLIMO_ASSETS_DIR).string();
    int rc = 0;
    {
        engine::Engine eng(std::move(config));
        engine::SdlWindow window(eng, args.window);
        if (!window.ok()) {
            if (logPath.empty()) std::fprintf(stderr, "bobblimo: the window could not be opened\n");
            else std::fprintf(stderr, "bobblimo: the window could not be opened (see %s)\n", logPath.c_str());
            return 1;
        }

        if (auto audio = engine::SdlAudioBackend::Open()) eng.Service<engine::AudioMixer>().SetBackend(std::move(audio));

        bobblimo::ContentFile kept;
        if (!logPath.empty()) {  // the profile's folder can be written
            kept.path = (storePath.parent_path() / "content-cache.bin").string();
            kept.key = ProgramKey();
        }
        bobblimo::GameInstall::Install(eng, {}, kept);
        // Links open in the desktop's browser; BOBBLIMO_WEB_LOG=1 (tests) only logs them.
        if (const char* webLog = std::getenv("BOBBLIMO_WEB_LOG"); webLog == nullptr || std::string(webLog) != "1")
            eng.Service<bobblimo::WebOpeners>().opener = std::make_shared<bobblimo::SystemWebOpener>();
        // Test hook (tests/e2e): BOBBLIMO_UI_LOG=1 logs where buttons, map nodes and the launcher are.
        if (const char* probe = std::getenv("BOBBLIMO_UI_LOG"); probe != nullptr && std::string(probe) == "1") {
            engine::GameObject& holder = eng.CreateObject("UiProbe");
            holder.AddComponent<bobblimo::UiProbe>(window.layout());
            eng.DontDestroyOnLoad(holder);
        }
        // Test hook (tools/kill_soak.sh): BOBBLIMO_SAVE_SOAK=1 saves a gem every frame and reports it.
        if (const char* soak = std::getenv("BOBBLIMO_SAVE_SOAK"); soak != nullptr && std::string(soak) == "1") {
            engine::GameObject& holder = eng.CreateObject("SaveSoak");
            holder.AddComponent<bobblimo::SaveSoak>();
            eng.DontDestroyOnLoad(holder);
        }
        if (args.level > 0) {
            eng.store().SetInt("OpenLevel", args.level);
            eng.scenes().LoadScene("game");
        } else {
            eng.scenes().LoadScene("map");
        }
        engine::SdlApp app(eng, window, args.app);
        rc = app.Run();
        eng.store().Save();
        // Sound goes before the window so SDL shuts down in the order it started.
        eng.Service<engine::AudioMixer>().SetBackend(nullptr);
    }
    return rc;
}
