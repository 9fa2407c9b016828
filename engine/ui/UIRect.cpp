/*
 * Computes where interface elements lie from anchors, pivots and transforms. FrameOf() climbs from
 * an object to its nearest canvas, then works back down, passing each frame to ChildFrame() as the
 * parent of the next. LocalRect() supplies the unscaled layout at each level, while scale and
 * offset accumulate separately. Nothing is cached, so each query sees the current values.
 */
#include "engine/ui/UIRect.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

void UIRect::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void UIRect::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0F, 0.0F};
    anchorMax = {1.0F, 1.0F};
    pivot = {0.5F, 0.5F};
    // With insets left 10 and right 30 in a parent 200 wide, the position is -10 and sizeDelta
    // -40. LocalRect() then gives width 160 with the pivot at 90, so the element spans 10 to 170.
    anchoredPosition = {(left - right) * 0.5F, (bottom - top) * 0.5F};
    sizeDelta = {-(left + right), -(bottom + top)};
}

Rect UIRect::LocalRect(const Rect& parent) const {
    const Vec2 aMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    const Vec2 aMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    const Vec2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    const Vec2 pivotAt{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                       aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

UIFrame UIRect::ChildFrame(const UIFrame& parent, const GameObject& child) {
    const Transform& t = child.transform();
    const Vec2 shift = t.localPosition().xy();
    Rect rect = parent.rect;
    Vec2 pivotAt;
    // The local position shifts the rectangle before the pivot is taken, so scaling happens about
    // the moved pivot.
    if (const auto* r = child.GetComponent<UIRect>()) {
        rect = r->LocalRect(parent.rect);
        rect.x += shift.x;
        rect.y += shift.y;
        pivotAt = {rect.x + rect.width * r->pivot.x, rect.y + rect.height * r->pivot.y};
    } else {
        rect.x += shift.x;
        rect.y += shift.y;
        pivotAt = rect.center();
    }
    const Vec2 s = t.localScale().xy();
    UIFrame out;
    out.rect = rect;
    out.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // Chooses the offset that leaves the pivot in place under the scale. With pivot 50, scale 2
    // and an identity parent it is -50: point 50 stays at 50 and 60 goes to 70.
    out.offset = parent.ToCanvas({pivotAt.x - s.x * pivotAt.x, pivotAt.y - s.y * pivotAt.y});
    return out;
}

std::optional<UIFrame> UIRect::FrameOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const auto* canvas = o.GetComponent<Canvas>()) {
            UIFrame frame = canvas->rootFrame();
            // The chain was collected from the object upwards, so it is walked in reverse to apply
            // the outermost parent first. It is empty when the object carries the canvas itself,
            // and the root frame is returned unchanged.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
            return frame;
        }
        chain.push_back(&o);
    }
    return std::nullopt;
}

std::optional<Rect> UIRect::canvasRect() const {
    const auto frame = FrameOf(gameObject());
    if (!frame) return std::nullopt;
    return frame->canvasRect();
}

std::optional<Rect> UIRect::screenRect() const {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const auto rect = canvasRect();
    if (canvas == nullptr || !rect) return std::nullopt;
    return canvas->CanvasToScreen(*rect);
}

}  // namespace engine
