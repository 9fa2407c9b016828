// Which text field has the keyboard: at most one in an engine.
#pragma once

#include "engine/core/Object.hpp"

namespace engine {

class Engine;
class InputField;

/// An engine service (`engine.Service<TextFocus>()`). It keeps Input::textInputWanted() in step
/// with whether a live, active field holds the focus.
class TextFocus {
public:
    explicit TextFocus(Engine& engine);
    ~TextFocus();
    TextFocus(const TextFocus&) = delete;
    TextFocus& operator=(const TextFocus&) = delete;

    /// The field that has the keyboard, or nullptr.
    [[nodiscard]] InputField* focused() const;
    /// Gives `field` the keyboard (nullptr: nobody), taking it from the one that had it.
    void Focus(InputField* field);
    /// Drops the focus if `field` holds it.
    void Release(const InputField& field);

private:
    Engine* engine_;
    Ref<InputField> focused_;
};

}  // namespace engine
