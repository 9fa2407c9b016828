// Where the pointer is for one interface pointer call, in screen pixels and on the canvas that caught it.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

class Canvas;
class Graphic;

struct PointerEventData {
    Vec2 screenPosition;
    /// The canvas the press landed on (may be gone by the time of a later call: check before use).
    const Canvas* canvas = nullptr;
    /// The graphic under the pointer now (nullptr when there is none).
    Graphic* hit = nullptr;
};

}  // namespace engine
