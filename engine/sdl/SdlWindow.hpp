// The game's SDL2 window: letterboxed game area, its renderer, and mouse, touch and keys into Input.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/ScreenLayout.hpp"
#include "engine/render/UnchangedFrameFilter.hpp"
#include "engine/sdl/SdlRenderBackend.hpp"
#include "engine/sdl/SdlWindowConfig.hpp"

namespace engine {

class Engine;

/// Opening the window installs its backend as the engine's Renderer backend and keeps the
/// engine's screen size equal to the game area in pixels. Input positions are screen points of
/// the game area (origin lower-left). Escape and the phone's back key are Key::Escape; F11
/// switches fullscreen. Typed text reaches Input while a field wants it (Input::textInputWanted).
/// Closing the window sends OnApplicationPause(true) to every component (so the game saves as
/// when a phone app goes to the background) and asks the engine to quit.
class SdlWindow {
public:
    SdlWindow(Engine& engine, SdlWindowConfig config = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// False when SDL, the window or its renderer could not start (logged).
    [[nodiscard]] bool ok() const { return window_ != nullptr && backend_ && backend_->ok(); }
    /// Handles every waiting event. False once the window was closed.
    bool PollEvents();
    [[nodiscard]] bool closed() const { return closed_; }

    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    [[nodiscard]] bool fullscreen() const { return fullscreen_; }

    [[nodiscard]] const ScreenLayout& layout() const { return layout_; }
    [[nodiscard]] SdlRenderBackend& backend() { return *backend_; }
    [[nodiscard]] const std::shared_ptr<SdlRenderBackend>& sharedBackend() const { return backend_; }
    /// What the engine draws into: holds back frames that repeat the last one shown.
    [[nodiscard]] UnchangedFrameFilter& frames() { return *frames_; }
    [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }
    /// Re-reads the window and drawable sizes (done on every resize event).
    void UpdateLayout();

private:
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void Close();
    /// Starts SDL's text input while a field wants it and stops it after.
    void SyncTextInput();
    int FingerIndex(SDL_FingerID id, bool create);

    Engine* engine_;
    SdlWindowConfig config_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::shared_ptr<SdlRenderBackend> backend_;
    std::shared_ptr<UnchangedFrameFilter> frames_;
    ScreenLayout layout_;
    bool fullscreen_ = false;
    bool closed_ = false;
    std::unordered_map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
