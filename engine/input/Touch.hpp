// One finger on the screen during one frame: which finger, where, and what it did.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vec2 position;  // screen pixels
    TouchPhase phase = TouchPhase::Began;
    constexpr bool operator==(const Touch&) const = default;
};

}  // namespace engine
