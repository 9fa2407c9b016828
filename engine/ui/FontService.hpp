// The engine's font backend for measuring interface text: the drawing backend's fonts, or a headless stub.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/ui/FontBackend.hpp"
#include "engine/ui/HeadlessFontBackend.hpp"

namespace engine {

class Engine;

/// Reach it with engine.Service<FontService>(). Without a backend set, text is measured by the
/// Renderer's backend when one is installed (SDL2_ttf in the window), else by the headless stub.
class FontService {
public:
    explicit FontService(Engine& engine);
    /// Replaces the backend; null goes back to the automatic choice.
    void SetBackend(std::shared_ptr<FontBackend> backend) { chosen_ = std::move(backend); }
    /// Width and height in pixels of `text` at `fontSize`, one line per '\n'.
    [[nodiscard]] Vec2 Measure(std::string_view text, float fontSize, bool bold);

private:
    Engine* engine_;
    std::shared_ptr<FontBackend> chosen_;
    HeadlessFontBackend headless_;
};

}  // namespace engine
