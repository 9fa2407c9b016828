// Implemented by interface components that react to the pointer (buttons, sliders).
#pragma once

#include "engine/ui/PointerEventData.hpp"

namespace engine {

/// UIInput sends a press to the nearest handler at or above the raycast target that was hit;
/// that handler then gets the drags and the release wherever the pointer goes, and a click when
/// the release is over it again.
class PointerHandler {
public:
    PointerHandler() = default;
    virtual ~PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;

    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
};

}  // namespace engine
