// What a graphic needs to draw itself: the backend, the pictures, its frame and the canvas scale.
#pragma once

#include "engine/render/Rect.hpp"
#include "engine/ui/UIFrame.hpp"

namespace engine {

class RenderBackend;
class SpriteLibrary;

struct UIDrawContext {
    RenderBackend& backend;
    /// Null when the engine has no sprite library.
    SpriteLibrary* sprites;
    UIFrame frame;
    /// Screen pixels per canvas unit.
    float canvasScale;
    /// Where the canvas origin lies on screen (0,0 for a screen canvas).
    Vec2 screenOrigin{0.0F, 0.0F};

    [[nodiscard]] Rect screenRect() const {
        const Rect r = frame.canvasRect();
        return {screenOrigin.x + r.x * canvasScale, screenOrigin.y + r.y * canvasScale, r.width * canvasScale,
                r.height * canvasScale};
    }
};

}  // namespace engine
