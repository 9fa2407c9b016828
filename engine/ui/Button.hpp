// A pressable interface element: raises onClick when pressed and released over it.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {

class Graphic;

enum class ButtonFeedback : std::uint8_t { None, Scale, Tint, ScaleAndTint };

/// Needs a raycast-target graphic on its object or a child to be hit. While held it shrinks to
/// `pressedScale` and/or tints its target graphic; a button that is not interactable shows
/// `disabledTint` and ignores the pointer.
class Button final : public Behaviour, public PointerHandler {
public:
    Event<> onClick;
    bool interactable = true;
    ButtonFeedback feedback = ButtonFeedback::Scale;
    float pressedScale = 0.92F;
    Color pressedTint{0.78F, 0.78F, 0.78F, 1.0F};
    Color disabledTint{0.78F, 0.78F, 0.78F, 0.5F};
    /// The graphic that is tinted; defaults to the first graphic on the object.
    Ref<Graphic> targetGraphic;

    [[nodiscard]] bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Release();
    [[nodiscard]] Graphic* Target();
    bool pressed_ = false;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace engine
