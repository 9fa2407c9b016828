// Drives the interface of a headless engine as a player would: a press and release on an object
// of the interface, typed text and keys, one frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UIRect.hpp"

namespace bobblimo::testing {

/// The centre of an active interface object on the screen, or nothing.
inline std::optional<engine::Vec2> ScreenCentre(engine::Engine& engine, const std::string& path) {
    engine::GameObject* obj = engine.Find(path);
    if (obj == nullptr || !obj->activeInHierarchy()) return std::nullopt;
    const auto* rect = obj->GetComponent<engine::UIRect>();
    if (rect == nullptr) return std::nullopt;
    const auto screen = rect->screenRect();
    if (!screen) return std::nullopt;
    return screen->center();
}

/// Presses and releases the pointer on the object's centre: false if it is not on screen.
inline bool ClickOn(engine::Engine& engine, const std::string& path) {
    const auto at = ScreenCentre(engine, path);
    if (!at) return false;
    engine.input().QueuePointerMove(*at);
    engine.input().QueuePointerDown(*at);
    engine.Step();
    engine.input().QueuePointerUp(*at);
    engine.Step();
    return true;
}

/// Typed text, a few characters a frame as a window delivers it.
inline void TypeText(engine::Engine& engine, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); i += 3) {
        engine.input().QueueText(text.substr(i, 3));
        engine.Step();
    }
}

inline void PressKey(engine::Engine& engine, engine::Key key) {
    engine.input().QueueKeyDown(key);
    engine.Step();
    engine.input().QueueKeyUp(key);
    engine.Step();
}

}  // namespace bobblimo::testing
