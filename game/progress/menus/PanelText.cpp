/*
 * Looks the text component up afresh on each call and reads or writes its string, so nothing is
 * cached between calls.
 */
#include "game/progress/menus/PanelText.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"

namespace bobblimo {

std::string PanelText::Get(const engine::GameObject& object) {
    const auto* text = object.GetComponentInChildren<engine::Text>(true);
    return text != nullptr ? text->text : std::string();
}

void PanelText::Set(engine::GameObject* object, const std::string& value) {
    // Lets callers pass an unset reference straight through.
    if (object == nullptr) return;
    if (auto* text = object->GetComponentInChildren<engine::Text>(true)) text->text = value;
}

}  // namespace bobblimo
