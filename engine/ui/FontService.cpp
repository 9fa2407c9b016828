/*
 * Picks a measuring source on every call rather than once, so a render backend installed later is
 * used from the next measurement on. An explicitly set backend takes precedence over it.
 */
#include "engine/ui/FontService.hpp"

#include "engine/core/Engine.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

FontService::FontService(Engine& engine) : engine_(&engine) {}

Vec2 FontService::Measure(std::string_view text, float fontSize, bool bold) {
    if (chosen_) return chosen_->Measure(text, fontSize, bold);
    if (engine_->HasService<Renderer>())
        if (RenderBackend* render = engine_->Service<Renderer>().backend())
            return render->MeasureText(text, fontSize, bold);
    return headless_.Measure(text, fontSize, bold);
}

}  // namespace engine
