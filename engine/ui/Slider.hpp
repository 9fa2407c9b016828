// A value between a minimum and a maximum, shown by a fill and a handle and set by dragging.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {

class UIRect;

/// Runs left to right over its own rectangle. The value is clamped to [minValue, maxValue]
/// (rounded with `wholeNumbers`); every change raises onValueChanged with the new value, and
/// stretches `fillRect` (anchor max x) and moves `handleRect` (both anchors' x) to match.
class Slider : public Behaviour, public PointerHandler {
public:
    Event<float> onValueChanged;
    bool interactable = true;
    bool wholeNumbers = false;
    Ref<UIRect> fillRect;
    Ref<UIRect> handleRect;

    [[nodiscard]] float minValue() const { return min_; }
    [[nodiscard]] float maxValue() const { return max_; }
    /// Sets both ends (a reversed pair is swapped, logged) and re-clamps the value.
    void SetRange(float minValue, float maxValue);
    [[nodiscard]] float value() const { return value_; }
    void SetValue(float value);
    /// Changes the value without raising onValueChanged.
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range (0 when the range is empty).
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void Start() override;

private:
    [[nodiscard]] float Clamped(float v) const;
    void Set(float v, bool notify);
    void FollowPointer(const PointerEventData& data);
    void UpdateVisuals();

    float min_ = 0.0F;
    float max_ = 1.0F;
    float value_ = 0.0F;
};

}  // namespace engine
