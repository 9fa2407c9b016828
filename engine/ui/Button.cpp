/*
 * Turns pointer calls into a held state, a scale change and a click event. OnPointerDown saves the
 * scale and shrinks the object, and Release undoes that on pointer up or disable. LateUpdate
 * derives the tint from the current flags, and both transitions call it directly so the look
 * changes at once.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

Graphic* Button::Target() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    return targetGraphic.get();
}

void Button::Start() { (void)Target(); }

void Button::OnPointerDown(const PointerEventData& /*data*/) {
    // A second press while held must not save the shrunken scale as the rest scale, or 0.92 would
    // compound to about 0.85.
    if (!interactable || pressed_) return;
    pressed_ = true;
    if (feedback == ButtonFeedback::Scale || feedback == ButtonFeedback::ScaleAndTint) {
        restScale_ = transform().localScale();
        transform().SetLocalScale(restScale_ * pressedScale);
    }
    LateUpdate();
}

void Button::OnPointerUp(const PointerEventData& /*data*/) { Release(); }

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    if (interactable) onClick.Raise();
}

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    if (feedback == ButtonFeedback::Scale || feedback == ButtonFeedback::ScaleAndTint)
        transform().SetLocalScale(restScale_);
    LateUpdate();
}

void Button::LateUpdate() {
    Graphic* g = Target();
    if (g == nullptr) return;
    const bool tintPressed = pressed_ && (feedback == ButtonFeedback::Tint || feedback == ButtonFeedback::ScaleAndTint);
    g->stateTint = !interactable ? disabledTint : tintPressed ? pressedTint : Color::White();
}

void Button::OnDisable() {
    // A panel hidden while its button is held must not come back shrunk.
    Release();
}

}  // namespace engine
