/*
 * Remembers the focused field and tells Input on each change whether text input is wanted.
 */
#include "engine/ui/TextFocus.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/InputField.hpp"

namespace engine {

TextFocus::TextFocus(Engine& engine) : engine_(&engine) {}

TextFocus::~TextFocus() { engine_->input().SetTextInputWanted(false); }

InputField* TextFocus::focused() const {
    InputField* field = focused_.get();
    // A disabled field reads as no focus but stays in focused_.
    return field != nullptr && field->isActiveAndEnabled() ? field : nullptr;
}

void TextFocus::Focus(InputField* field) {
    focused_ = field;
    engine_->input().SetTextInputWanted(field != nullptr);
}

void TextFocus::Release(const InputField& field) {
    // Compares the stored reference, not focused(), so a disabled field can still release.
    if (focused_.get() == &field) Focus(nullptr);
}

}  // namespace engine
