/*
 * Passes the game's phase and first map time to JavaScript, where either call creates
 * Module.bobblimo if it is not there yet, so their order does not matter.
 */
#include "engine/web/WebPage.hpp"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, bobblimo_page_phase, (const char* phase), {
    const text = UTF8ToString(phase);
    Module.bobblimo = Module.bobblimo || {};
    Module.bobblimo.phase = text;
    if (typeof Module.onBobblimoPhase === "function") Module.onBobblimoPhase(text);
});

// The undefined check keeps the first time when later maps are drawn.
EM_JS(void, bobblimo_page_map_drawn, (), {
    Module.bobblimo = Module.bobblimo || {};
    if (Module.bobblimo.mapDrawnMs === undefined) Module.bobblimo.mapDrawnMs = performance.now();
});
// clang-format on

namespace engine {

void WebPage::SetPhase(const char* phase) { bobblimo_page_phase(phase); }

void WebPage::MarkMapDrawn() { bobblimo_page_map_drawn(); }

}  // namespace engine
