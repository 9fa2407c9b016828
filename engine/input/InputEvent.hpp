// One raw input happening (pointer, finger, key or typed text) as a window or a script delivers it.
#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "engine/input/Key.hpp"
#include "engine/input/Touch.hpp"

namespace engine {

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, Touch, KeyDown, KeyUp, Text };

    Type type = Type::PointerMove;
    Vec2 position;    // pointer and touch events, screen pixels
    int button = 0;   // pointer down/up: 0 left, 1 right, 2 middle
    int fingerId = 0; // touch events
    TouchPhase phase = TouchPhase::Began;  // touch events
    Key key = Key::None;                   // key events
    std::string text;                      // text events: what was typed, UTF-8

    static InputEvent PointerDown(Vec2 pos, int button = 0) { return {Type::PointerDown, pos, button, 0, {}, {}, {}}; }
    static InputEvent PointerMove(Vec2 pos) { return {Type::PointerMove, pos, 0, 0, {}, {}, {}}; }
    static InputEvent PointerUp(Vec2 pos, int button = 0) { return {Type::PointerUp, pos, button, 0, {}, {}, {}}; }
    static InputEvent TouchAt(int fingerId, Vec2 pos, TouchPhase phase) {
        return {Type::Touch, pos, 0, fingerId, phase, {}, {}};
    }
    static InputEvent KeyDown(Key key) { return {Type::KeyDown, {}, 0, 0, {}, key, {}}; }
    static InputEvent KeyUp(Key key) { return {Type::KeyUp, {}, 0, 0, {}, key, {}}; }
    static InputEvent Typed(std::string utf8) { return {Type::Text, {}, 0, 0, {}, Key::None, std::move(utf8)}; }

    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
