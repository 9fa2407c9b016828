/*
 * Forwards measuring to the shared render backend, or reports zero size without one.
 */
#include "engine/ui/RenderFontBackend.hpp"

#include "engine/render/RenderBackend.hpp"

namespace engine {

Vec2 RenderFontBackend::Measure(std::string_view text, float fontSize, bool bold) {
    return backend_ ? backend_->MeasureText(text, fontSize, bold) : Vec2{};
}

}  // namespace engine
