// A one-line text field: click or tap to focus, type, Backspace, Tab to the next field, Enter to submit.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {

class Text;

/// Needs a raycast-target graphic on its object or a child to be clicked. `textComponent` shows
/// the value (each character as `asteriskChar` for a password) with a blinking caret while the
/// field has the keyboard; `placeholder` shows while the value is empty. Typed text and keys
/// arrive through Input::typing() in their order: what follows a Tab (or an Enter that moved the
/// keyboard) within one frame goes to the field that has the keyboard then. Control characters
/// are dropped, so a value stays one line.
/// Only one field in an engine has the keyboard (TextFocus); a press anywhere off the focused
/// field takes the keyboard away from it.
class InputField : public Behaviour, public PointerHandler {
public:
    enum class ContentType { Standard, Password };

    ContentType contentType = ContentType::Standard;
    char asteriskChar = '*';
    /// At most this many characters (code points); 0 for no limit.
    std::size_t characterLimit = 0;
    bool interactable = true;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    /// Where Tab moves the keyboard.
    Ref<InputField> next;

    /// Raised with the new value after every change by typing, Backspace or SetText.
    Event<const std::string&> onValueChanged;
    /// Raised with the value when Enter is pressed in the field.
    Event<const std::string&> onSubmit;

    [[nodiscard]] const std::string& text() const { return text_; }
    /// Replaces the value (cut to the limit, control characters dropped).
    void SetText(const std::string& value);
    /// What `textComponent` shows without the caret: the value, or its mask.
    [[nodiscard]] std::string displayText() const;

    [[nodiscard]] bool isFocused() const;
    /// Takes the keyboard; the typing of the frame in which this happens is not taken.
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& data) override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    static constexpr float kCaretBlinkSeconds = 0.5F;

private:
    /// Takes this frame's typing from `first` on (see the class comment).
    void TakeTyping(std::size_t first);
    /// Appends what fits and is printable; true if the value changed.
    bool Append(const std::string& typed);
    bool PressedElsewhere() const;
    void Refresh();

    std::string text_;
    std::uint64_t focusFrame_ = 0;
    double focusTime_ = 0.0;
};

/// UTF-8 helpers the field is built on (exposed for tests and for other text code).
namespace utf8 {
/// Number of code points (a stray continuation byte counts as one).
[[nodiscard]] std::size_t Length(const std::string& s);
/// `s` without its last code point.
void PopBack(std::string& s);
}  // namespace utf8

}  // namespace engine
