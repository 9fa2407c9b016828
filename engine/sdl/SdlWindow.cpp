/*
 * Opens the game's SDL window, connects its drawing backend to the engine and turns SDL events
 * into queued input and engine notices. The constructor picks software or accelerated drawing
 * first, then starts SDL, opens the window, creates the backend and installs it behind a frame
 * filter; the destructor undoes this in reverse. PollEvents drains the event queue and reports
 * whether the window is still open. The layout computed on each size change is shared by drawing
 * and input, so pointer positions match what is on screen.
 */
#include "engine/sdl/SdlWindow.hpp"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/sdl/SdlKeyMap.hpp"
#include "engine/sdl/SdlRendererProbe.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace engine {

namespace {

// SDL numbers the middle button before the right one; here right is 1 and middle 2. Other buttons
// give -1, which the caller drops.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

/// The probe's answer for this display, kept in the device store for a week: the probe's child
/// process costs more than the rest of the start-up. A "hardware" answer is checked again on the
/// real renderer anyway; a "software" one expires so that a new graphics card is found.
bool AcceleratedDrawsOnCpuRemembered(Engine& engine) {
    constexpr std::string_view kKey = "RendererProbe";
    constexpr long kKeepDays = 7;
    const char* x = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const std::string where = std::string(x != nullptr ? x : "") + "/" + (wayland != nullptr ? wayland : "");
    // Whole days since the epoch, so an answer's age is a plain subtraction.
    const long today = static_cast<long>(std::time(nullptr) / 86400);
    // "<where>|<answer>|<day>"
    const std::string kept = engine.store().GetString(kKey);
    // Parsed from the end, so bars inside the display names do no harm. For ":0/|1|20000" the last
    // bar is at 5, the answer at 4, the bar before it at 3, and the first three characters must
    // equal the current display. The test for bar >= 2 keeps these offsets from wrapping below
    // zero.
    const std::size_t bar = kept.rfind('|');
    if (bar != std::string::npos && bar >= 2 && kept.compare(0, bar - 2, where) == 0 && kept[bar - 2] == '|') {
        char* end = nullptr;
        const long day = std::strtol(kept.c_str() + bar + 1, &end, 10);
        const char answer = kept[bar - 1];
        // A day in the future, as after the clock was set back, is refused. An answer six days old
        // still counts, one seven days old does not.
        if (end != nullptr && *end == '\0' && day <= today && today - day < kKeepDays && (answer == '0' || answer == '1'))
            return answer == '1';
    }
    const bool onCpu = SdlRendererProbe::AcceleratedDrawsOnCpu();
    // A probe that could not tell is stored as "0" as well, so it is not repeated at every start.
    engine.store().SetString(kKey, where + "|" + (onCpu ? "1" : "0") + "|" + std::to_string(today));
    return onCpu;
}

}  // namespace

SdlWindow::SdlWindow(Engine& engine, SdlWindowConfig config) : engine_(&engine), config_(std::move(config)) {
    // A click that focuses the window is also a click: players (and scripted tests) expect it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Decide before any GL driver loads: a CPU one would stay resident for nothing.
    if (!config_.softwareRenderer && SDL_getenv("SDL_RENDER_DRIVER") == nullptr &&
        AcceleratedDrawsOnCpuRemembered(engine)) {
        engine.log().Info("No graphics hardware behind OpenGL; drawing with SDL's software renderer");
        // Passed to the backend below, which then never tries an accelerated renderer. The probe
        // is skipped when software was asked for or SDL_RENDER_DRIVER is set.
        config_.softwareRenderer = true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine.log().Error(std::string("Cannot start the window system: ") + SDL_GetError());
        return;
    }
    // The early returns from here on leave a partly built window; this flag and the null checks
    // tell the destructor what there is to undo.
    sdlStarted_ = true;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (config_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config_.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, config_.width), std::max(1, config_.height), flags);
    if (window_ == nullptr) {
        engine.log().Error(std::string("Cannot open the window: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);
    backend_ = std::make_shared<SdlRenderBackend>(window_, config_.vsync, config_.softwareRenderer);
    if (!backend_->ok()) return;
    // SetFullscreen updates the layout itself, but not when the switch fails, so the call after it
    // is needed in either case.
    if (config_.fullscreen) SetFullscreen(true);
    UpdateLayout();
    engine.input().SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    frames_ = std::make_shared<UnchangedFrameFilter>(backend_);
    Renderer::Install(engine, frames_);
}

SdlWindow::~SdlWindow() {
    // The engine may outlive the window: it must not draw into a dead renderer.
    if (backend_) {
        Renderer& r = engine_->Service<Renderer>();
        // Detached only if the engine still draws through this window's filter; a backend
        // installed since then is left alone.
        if (r.backend() == frames_.get()) r.SetBackend(nullptr);
        // Dropping backend_ would not free the renderer, as frames_ holds the backend too. It has
        // to go before the window it draws into.
        backend_->Shutdown();
    }
    backend_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::UpdateLayout() {
    if (window_ == nullptr || !backend_) return;
    int ww = 0;
    int wh = 0;
    // Window units and output pixels differ on high-DPI screens, where an 800 by 600 window may
    // have 1600 by 1200 pixels. Fit needs both, because mouse events arrive in window units and
    // drawing happens in pixels.
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 drawable = backend_->drawableSize();
    const Vec2 window{static_cast<float>(ww), static_cast<float>(wh)};
    layout_ = ScreenLayout::Fit(window, drawable, config_.AspectFor(window.x, window.y));
    backend_->SetLayout(layout_);
    // Null during the constructor's first layout, before the filter exists.
    if (frames_) frames_->Invalidate();
    engine_->SetScreenSize(layout_.screenSize());
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (window_ == nullptr) return;
    // The desktop variant keeps the current video mode and stretches the window over the screen.
    // If it fails, fullscreen_ and the layout keep their old values.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0U) != 0) {
        engine_->log().Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    UpdateLayout();
}

bool SdlWindow::PollEvents() {
    // Done before the events are read, so a field that has just asked for text has SDL's text
    // input on. Once an event closes the window, the rest of the queue is left unread.
    SyncTextInput();
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event) != 0) HandleEvent(event);
    return !closed_;
}

void SdlWindow::Close() {
    if (closed_) return;
    // Set before the calls into the engine, so a Close() made while they run returns at once and
    // the pause and quit are sent a single time.
    closed_ = true;
    engine_->SendApplicationPause(true);
    engine_->Quit();
}

void SdlWindow::SyncTextInput() {
    const bool wanted = engine_->input().textInputWanted();
    // Compared with SDL's actual state, so start and stop are called only on a change.
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    // On a phone this shows or hides the on-screen keyboard.
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

int SdlWindow::FingerIndex(SDL_FingerID id, bool create) {
    if (const auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    // A finger whose press was not accepted has no entry, and the caller ignores its moves and its
    // release.
    if (!create) return -1;
    // Like a phone: the smallest number no finger on the screen has.
    int index = 0;
    // The scan restarts after each clash, since an entry already passed may hold the next number.
    // With 0 and 2 in use, 0 clashes, 1 survives a full pass and is taken.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [sdlId, i] : fingers_)
            if (i == index) {
                taken = true;
                ++index;
                break;
            }
    }
    fingers_.emplace(id, index);
    return index;
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            // Showing or exposing may leave the size as it was, but this also invalidates the
            // filter's frame.
            UpdateLayout();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_->SendApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases made while another window has the focus may not arrive here, so keys and
            // buttons would seem stuck. Clearing the fingers makes later events of those touches
            // ignored until a new press.
            engine_->input().QueueReleaseAll();
            fingers_.clear();
            engine_->SendApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Close();
            break;
        default:
            break;
    }
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
    Input& input = engine_->input();
    switch (event.type) {
        case SDL_QUIT:
            Close();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine_->SendApplicationPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine_->SendApplicationPause(false);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        case SDL_MOUSEMOTION:
            input.QueuePointerMove(
                layout_.WindowToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ButtonIndex(event.button.button);
            if (button < 0) break;
            const Vec2 p =
                layout_.WindowToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                // A press on the black bars is not a press on the game.
                if (layout_.InsideGameArea(p)) input.QueuePointerDown(p, button);
            } else {
                // Not limited to the game area: a press that began in the game may end on the
                // bars, and the button would otherwise stay held.
                input.QueuePointerUp(p, button);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, 0.5 being the middle, hence a
            // different conversion from the mouse's.
            const Vec2 p = layout_.NormalizedToScreen({event.tfinger.x, event.tfinger.y});
            if (event.type == SDL_FINGERDOWN) {
                // Leaving before an index is assigned drops the whole gesture, even if the finger
                // later slides into the game.
                if (!layout_.InsideGameArea(p)) break;
                input.SetTouchSupported(true);
                input.QueueTouch(FingerIndex(event.tfinger.fingerId, true), p, TouchPhase::Began);
            } else {
                const int index = FingerIndex(event.tfinger.fingerId, false);
                if (index < 0) break;
                input.QueueTouch(index, p, event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved);
                // Erased only after the end is queued, which frees the number for the next finger.
                if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_TEXTINPUT:
            // Typed text only counts while a field asked for it (SDL sends it on desktops anyway).
            if (input.textInputWanted()) input.QueueText(event.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat would look like fresh presses of a key that is still held.
            if (event.key.repeat != 0) break;
            const Key key = SdlKeyMap::FromSdl(event.key.keysym.sym);
            if (key == Key::None) break;
            if (event.type == SDL_KEYDOWN) {
                // The game still receives F11 as a normal key press.
                if (key == Key::F11) ToggleFullscreen();
                input.QueueKeyDown(key);
            } else {
                input.QueueKeyUp(key);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
