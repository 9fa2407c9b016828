// Measures interface text with the render backend that will draw it, so layout and drawing agree.
#pragma once

#include <memory>

#include "engine/ui/FontBackend.hpp"

namespace engine {

class RenderBackend;

/// In the window this is SDL2_ttf (through the SDL renderer's text drawing); the backend is shared.
class RenderFontBackend final : public FontBackend {
public:
    explicit RenderFontBackend(std::shared_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}
    [[nodiscard]] Vec2 Measure(std::string_view text, float fontSize, bool bold) override;

private:
    std::shared_ptr<RenderBackend> backend_;
};

}  // namespace engine
