/*
 * Funnels value changes through Set, which clamps, updates the visuals and then notifies. Pointer
 * presses and drags become a fraction of the slider's width, which is mapped onto the range before
 * taking the same route.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UIRect.hpp"

namespace engine {

float Slider::Clamped(float v) const {
    // NaN would pass through std::clamp unchanged, since its comparisons are all false.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) {
        Log::Current().Warning("Slider on '" + name() + "': NaN range ignored");
        return;
    }
    if (maxValue < minValue) {
        Log::Current().Warning("Slider on '" + name() + "': range given high to low, swapped");
        std::swap(minValue, maxValue);
    }
    min_ = minValue;
    max_ = maxValue;
    // Moving the range can change the value and notify: 0.8 under a new range of 2 to 5 becomes 2.
    Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float v, bool notify) {
    const float next = Clamped(v);
    const bool changed = next != value_;
    value_ = next;
    // Runs before the event, so listeners see the fill and handle already in place.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0F; }

void Slider::SetNormalizedValue(float fraction) { SetValue(min_ + (max_ - min_) * math::Clamp01(fraction)); }

void Slider::UpdateVisuals() {
    const float f = normalizedValue();
    if (UIRect* fill = fillRect.get()) {
        fill->anchorMin.x = 0.0F;
        fill->anchorMax.x = f;
    }
    if (UIRect* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = f;
}

void Slider::FollowPointer(const PointerEventData& data) {
    if (!interactable) return;
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const auto frame = UIRect::FrameOf(gameObject());
    if (canvas == nullptr || !frame) return;
    const Rect r = frame->canvasRect();
    // Guards the division below against an empty rectangle.
    if (r.width <= 0.0F) return;
    const Vec2 p = canvas->ScreenToCanvas(data.screenPosition);
    // With r.x = 100 and a width of 400, a pointer at 300 gives 0.5, or 5 on a range of 0 to 10.
    // Drags past either end are clamped by SetNormalizedValue.
    SetNormalizedValue((p.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& data) { FollowPointer(data); }
void Slider::OnDrag(const PointerEventData& data) { FollowPointer(data); }
void Slider::Start() { UpdateVisuals(); }

}  // namespace engine
