// The root of an interface: lays its children out in reference pixels scaled to the screen and draws them on top.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Rect.hpp"
#include "engine/ui/UIFrame.hpp"

namespace engine {

class GameObject;
class Graphic;
class RenderBackend;

/// Covers the whole screen. One canvas unit is one reference pixel; the scale factor from canvas
/// units to screen pixels blends the width and height ratios of screen to reference (in log space)
/// by `matchWidthOrHeight` (0 follows the width, 1 the height). Canvases draw after the sprites in
/// ascending `sortOrder` (the later-enabled one on top when equal) and the topmost catches the
/// pointer. Inside a canvas, later siblings draw over earlier ones and children over parents.
/// A canvas below another canvas is its own root and is skipped by the outer one.
///
/// With `worldSpace` the canvas instead lies in the world at its object: canvas units are the
/// object's local units (give it a small scale such as 0.01), the root rectangle is
/// `referenceResolution` centred on the object, and the main camera maps it to the screen (its
/// rotation is not used). Score popups re-parented under such a canvas stay where they were.
class Canvas final : public Behaviour {
public:
    Vec2 referenceResolution{1080.0F, 1920.0F};
    float matchWidthOrHeight = 0.0F;
    bool worldSpace = false;
    /// Read when the canvas is enabled; call ApplySortOrder after changing it on a live canvas.
    int sortOrder = 0;

    /// Screen pixels per canvas unit for the engine's current screen size (and camera).
    [[nodiscard]] float scaleFactor() const;
    /// The screen point of canvas point (0, 0).
    [[nodiscard]] Vec2 screenOrigin() const;
    /// The canvas size in canvas units (the screen divided by the scale factor).
    [[nodiscard]] Vec2 size() const;
    [[nodiscard]] UIFrame rootFrame() const;
    [[nodiscard]] Vec2 ScreenToCanvas(Vec2 screen) const;
    [[nodiscard]] Vec2 CanvasToScreen(Vec2 canvas) const;
    [[nodiscard]] Rect CanvasToScreen(const Rect& canvas) const;

    /// The topmost raycast target under a screen point (nullptr if none).
    [[nodiscard]] Graphic* Raycast(Vec2 screen) const;
    /// Draws every active graphic to the backend, in screen pixels.
    void Draw(RenderBackend& backend) const;
    /// Visits the active objects below the canvas in drawing order with their frames.
    void Walk(const std::function<void(GameObject&, const UIFrame&)>& visit) const;

    /// Re-inserts the canvas's drawing at its current `sortOrder`.
    void ApplySortOrder();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int overlayId_ = 0;
    // Which component classes are Graphics, learnt as hit tests meet them: the built-in player
    // hit-tests every aim it weighs, and a cast per class per test was most of the cost.
    mutable std::vector<std::pair<ComponentTypeKey, bool>> graphicKinds_;
};

}  // namespace engine
