// A 540 × 960 engine with a 1080 × 1920 canvas and helpers to place elements and click them.
#pragma once

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIInput.hpp"
#include "engine/ui/UIRect.hpp"

namespace engine::testing {

inline EngineConfig ScreenConfig(Vec2 screen) {
    EngineConfig c;
    c.screenSize = screen;
    return c;
}

struct UIFixture {
    explicit UIFixture(Vec2 screen = {540, 960}) : engine(ScreenConfig(screen)) {}

    Engine engine;
    GameObject& canvasObject = engine.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();

    /// An element centred at `center` (canvas units from the lower-left) of `size`.
    GameObject& Element(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        GameObject& obj = engine.CreateObject(name, &(parent != nullptr ? *parent : canvasObject).transform());
        obj.AddComponent<UIRect>().Place({0, 0}, center, size);
        obj.GetComponent<UIRect>()->pivot = {0.5F, 0.5F};
        return obj;
    }
    UIImage& Picture(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        return Element(name, center, size, parent).AddComponent<UIImage>();
    }
    /// A button with a background image; counts its clicks into `clicks`.
    Button& MakeButton(const std::string& name, Vec2 center, Vec2 size, int& clicks, GameObject* parent = nullptr) {
        GameObject& obj = Element(name, center, size, parent);
        obj.AddComponent<UIImage>();
        Button& b = obj.AddComponent<Button>();
        b.onClick.Add([&clicks] { ++clicks; });
        return b;
    }
    /// Canvas units to screen pixels (the canvas scale is 0.5 at 540 × 960).
    [[nodiscard]] Vec2 Screen(Vec2 canvasPoint) const { return canvas.CanvasToScreen(canvasPoint); }

    void Press(Vec2 canvasPoint) {
        engine.input().QueuePointerDown(Screen(canvasPoint));
        engine.Step();
    }
    void Move(Vec2 canvasPoint) {
        engine.input().QueuePointerMove(Screen(canvasPoint));
        engine.Step();
    }
    void Release(Vec2 canvasPoint) {
        engine.input().QueuePointerMove(Screen(canvasPoint));
        engine.input().QueuePointerUp(Screen(canvasPoint));
        engine.Step();
    }
    void Click(Vec2 canvasPoint) {
        Press(canvasPoint);
        Release(canvasPoint);
    }
    [[nodiscard]] bool OverUI(Vec2 canvasPoint) { return engine.input().IsPointerOverUI(Screen(canvasPoint)); }
};

}  // namespace engine::testing
