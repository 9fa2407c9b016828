// Routes the pointer to the interface: presses, drags, releases and clicks, and the over-interface test.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Engine;
class Canvas;
class Graphic;
class PointerHandler;

/// One per engine (`engine.Service<UIInput>()`), made by the first canvas. It installs itself as
/// Input's over-interface test. Once per frame, from the first canvas Update, it reads pointer
/// button 0: a press goes to the nearest PointerHandler at or above the topmost raycast target
/// under the pointer; drags and the release go to that same handler; a click follows when the
/// release is over it again. A press that began over the interface keeps the pointer "over the
/// interface" until the frame after its release, so the release that closes a panel does not
/// also reach the game below.
class UIInput {
public:
    explicit UIInput(Engine& engine);
    ~UIInput();
    UIInput(const UIInput&) = delete;
    UIInput& operator=(const UIInput&) = delete;

    /// True over any raycast target of an active canvas, or while a press that began on one lasts.
    [[nodiscard]] bool IsPointerOverUI(Vec2 screenPos) const;
    /// The topmost raycast target at a screen point over all canvases (nullptr if none).
    [[nodiscard]] Graphic* Raycast(Vec2 screenPos) const;
    /// What a press on `hit` goes to: the nearest enabled PointerHandler at or above it, within its
    /// canvas (nullptr if none).
    [[nodiscard]] static Component* HandlerFor(const Graphic* hit);
    /// Handles this frame's pointer; later calls in the same frame do nothing.
    void ProcessFrame();

    /// Canvases call these as they are enabled and disabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

private:
    [[nodiscard]] std::vector<Canvas*> TopFirst() const;

    Engine* engine_;
    std::vector<Ref<Canvas>> canvases_;  // in enable order
    Ref<Component> pressed_;
    const Canvas* pressCanvas_ = nullptr;
    bool captured_ = false;
    Vec2 lastPosition_;
    std::uint64_t processedFrame_ = 0;
};

}  // namespace engine
