// What the game tells its web page: the phase it is in and when the first map was drawn.
#pragma once

namespace engine {

/// Module.bobblimo on the page holds { phase, mapDrawnMs }; the page's loading bar and its tests
/// read it, and Module.onBobblimoPhase(phase), when the page sets it, hears every change.
class WebPage {
public:
    /// "loading profile", "running", "stopped" or "failed".
    static void SetPhase(const char* phase);
    /// Milliseconds since the page started loading, recorded once.
    static void MarkMapDrawn();
};

}  // namespace engine
