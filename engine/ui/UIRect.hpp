// Layout of an interface element inside its parent: anchors, pivot, position and size in reference pixels.
#pragma once

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Rect.hpp"
#include "engine/ui/UIFrame.hpp"

namespace engine {

class GameObject;

/// The anchors are fractions of the parent's rectangle (0,0 lower-left, 1,1 upper-right). The
/// element's size is the span between its anchors plus `sizeDelta`, so with both anchors at one
/// point `sizeDelta` is simply the size. The pivot (a fraction of the element) sits at the anchors'
/// pivot point plus `anchoredPosition`. The transform's local position adds to the anchored
/// position (so tweens can move interface objects) and its local scale scales the element and its
/// children about the pivot. An object under a canvas without a UIRect fills its parent.
class UIRect final : public Component {
public:
    Vec2 anchorMin{0.5F, 0.5F};
    Vec2 anchorMax{0.5F, 0.5F};
    Vec2 pivot{0.5F, 0.5F};
    Vec2 anchoredPosition{0.0F, 0.0F};
    Vec2 sizeDelta{100.0F, 100.0F};

    /// Both anchors at `anchor`, the pivot there too, at `position` with `size`.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    /// Anchors at the parent's corners with the given insets (left, bottom, right, top).
    void Stretch(float left = 0.0F, float bottom = 0.0F, float right = 0.0F, float top = 0.0F);

    /// The layout rectangle inside a parent rectangle, before any scale.
    [[nodiscard]] Rect LocalRect(const Rect& parent) const;
    /// This element's rectangle in canvas units, or nothing when it is not under a canvas.
    [[nodiscard]] std::optional<Rect> canvasRect() const;
    /// The rectangle in screen pixels (origin lower-left), or nothing when not under a canvas.
    [[nodiscard]] std::optional<Rect> screenRect() const;

    /// The frame of `child` inside a parent frame; objects without a UIRect fill the parent.
    static UIFrame ChildFrame(const UIFrame& parent, const GameObject& child);
    /// The frame of `object` on its canvas, or nothing when no ancestor carries a Canvas.
    static std::optional<UIFrame> FrameOf(const GameObject& object);
};

}  // namespace engine
