/*
 * Edits a UTF-8 string from the frame's typing events and mirrors it into a text component. Focus
 * lives in the shared TextFocus service, so Update acts only while this field holds it: a press
 * elsewhere gives it up, otherwise TakeTyping consumes the events. Append filters what is typed or
 * set, and Refresh rebuilds the shown string, mask and caret included. Event handlers can move
 * focus or destroy the field, so the state is checked again after a submit.
 */
#include "engine/ui/InputField.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextFocus.hpp"
#include "engine/ui/UIInput.hpp"

namespace engine {

namespace utf8 {

namespace {
bool Continuation(unsigned char c) { return (c & 0xC0U) == 0x80U; }
}  // namespace

std::size_t Length(const std::string& s) {
    std::size_t n = 0;
    // The first byte counts even if it is a continuation byte, so a non-empty string never has
    // length 0.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!Continuation(static_cast<unsigned char>(s[i])) || i == 0) ++n;
    return n;
}

void PopBack(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        // Bytes are removed up to and including the lead byte: for C3 A9, A9 goes first and the
        // loop continues, then C3 ends it.
        s.pop_back();
        if (!Continuation(c)) return;
    }
}

}  // namespace utf8

namespace {

/// The code points of `s` one by one, each as its bytes; a broken sequence goes byte by byte.
template <class Visit>
void EachCodePoint(const std::string& s, Visit visit) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t len = 1;
        if (lead >= 0xF0U) len = 4;
        else if (lead >= 0xE0U) len = 3;
        else if (lead >= 0xC0U) len = 2;
        // A sequence cut off by the end of the string is passed on as a single byte, which keeps
        // the reads below in bounds.
        if (i + len > s.size()) len = 1;
        // Setting len to 1 also ends this loop, so the visit gets the lead byte alone and the next
        // round starts at the byte after it.
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0U) != 0x80U) len = 1;
        visit(s.substr(i, len));
        i += len;
    }
}

bool Printable(const std::string& codePoint) {
    if (codePoint.size() != 1) return true;
    const auto c = static_cast<unsigned char>(codePoint[0]);
    // The upper bound refuses lone bytes left over from broken UTF-8, so Append drops them.
    return c >= 0x20U && c != 0x7FU && c < 0x80U;
}

}  // namespace

void InputField::SetText(const std::string& value) {
    const std::string before = text_;
    text_.clear();
    Append(value);
    // Compared after filtering, so setting a value that comes out the same raises nothing.
    if (text_ != before) onValueChanged.Raise(text_);
    Refresh();
}

bool InputField::Append(const std::string& typed) {
    bool changed = false;
    std::size_t length = utf8::Length(text_);
    EachCodePoint(typed, [&](const std::string& cp) {
        if (!Printable(cp) || (characterLimit != 0 && length >= characterLimit)) return;
        text_ += cp;
        ++length;
        changed = true;
    });
    return changed;
}

std::string InputField::displayText() const {
    if (contentType != ContentType::Password) return text_;
    return std::string(utf8::Length(text_), asteriskChar);
}

bool InputField::isFocused() const {
    // The alive check comes first because this is also asked after handlers that may have
    // destroyed the field.
    return IsAlive() && engine().Service<TextFocus>().focused() == this;
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled()) return;
    engine().Service<TextFocus>().Focus(this);
    focusFrame_ = engine().time().frameCount();
    focusTime_ = engine().time().unscaledTime();
    Refresh();
}

void InputField::DeactivateInputField() {
    engine().Service<TextFocus>().Release(*this);
    Refresh();
}

void InputField::OnPointerClick(const PointerEventData& /*data*/) { ActivateInputField(); }

bool InputField::PressedElsewhere() const {
    const Input& input = engine().input();
    if (!input.GetMouseButtonDown(0)) return false;
    const Graphic* hit = engine().Service<UIInput>().Raycast(input.mousePosition());
    // Climbs from the hit graphic to the root, so a press on a child of the field, such as its
    // text, counts as inside.
    for (const Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->parent())
        if (&t->gameObject() == &gameObject()) return false;
    return true;
}

void InputField::Update() {
    if (!isFocused()) return;
    if (PressedElsewhere()) {
        DeactivateInputField();
        return;
    }
    // A field that got the keyboard this frame was handed its share of the typing already.
    if (engine().time().frameCount() == focusFrame_) return;
    TakeTyping(0);
}

void InputField::TakeTyping(std::size_t first) {
    const std::vector<InputEvent>& typing = engine().input().typing();
    bool changed = false;
    // Gathers edits into one notification: "abc" arriving as three events raises onValueChanged
    // once. It is flushed before a submit or a focus move, so listeners learn the value first.
    const auto announce = [&] {
        if (!changed) return;
        changed = false;
        focusTime_ = engine().time().unscaledTime();  // the caret stays lit while typing
        onValueChanged.Raise(text_);
    };
    for (std::size_t i = first; i < typing.size(); ++i) {
        const InputEvent& e = typing[i];
        if (e.type == InputEvent::Type::Text) {
            // Append stands on the left so that it still runs when changed is already true.
            changed = Append(e.text) || changed;
            continue;
        }
        if (e.key == Key::Backspace && !text_.empty()) {
            utf8::PopBack(text_);
            changed = true;
        }
        InputField* to = nullptr;
        if (e.key == Key::Return) {
            announce();
            onSubmit.Raise(text_);
            // A submit may hand the keyboard on (or close the field's panel).
            InputField* now = IsAlive() ? engine().Service<TextFocus>().focused() : nullptr;
            if (now != this) to = now;
            // With the keyboard released and no other field taking it, the rest of the frame's
            // typing is dropped. If this field still has it, the loop goes on.
            if (to == nullptr && !(IsAlive() && isFocused())) return;
        } else if (e.key == Key::Tab) {
            if (InputField* n = next.get(); n != nullptr && n != this && n->isActiveAndEnabled()) {
                announce();
                n->ActivateInputField();
                // Activation can be declined, for instance by a field that is not interactable;
                // the remaining typing then stays here.
                to = n->isFocused() ? n : nullptr;
            }
        }
        if (to != nullptr) {
            announce();
            // Passes on the events after this one. The receiver's focusFrame_ equals the current
            // frame, so its own Update will not take them again.
            to->TakeTyping(i + 1);
            return;
        }
    }
    announce();
}

void InputField::LateUpdate() { Refresh(); }

void InputField::OnDisable() { engine().Service<TextFocus>().Release(*this); }

void InputField::Refresh() {
    if (Text* placeholderText = placeholder.get()) placeholderText->SetEnabled(text_.empty() && !isFocused());
    Text* shown = textComponent.get();
    if (shown == nullptr) return;
    std::string value = displayText();
    if (isFocused()) {
        const double since = engine().time().unscaledTime() - focusTime_;
        // The cycle lasts one second: 0.3 s after the last reset shows the caret, 0.7 s shows a
        // space, 1.2 s the caret again.
        const bool lit = std::fmod(since, 2.0 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
        value += lit ? "|" : " ";
    }
    shown->text = std::move(value);
}

}  // namespace engine
