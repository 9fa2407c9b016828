/*
 * Rewrites the label from the static balances on every update, so a changed balance shows without
 * anyone notifying the label.
 */
#include "game/progress/menus/WalletLabel.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/progress/InitScript.hpp"

namespace bobblimo {

void WalletLabel::Update() {
    using InitScriptName::InitScript;
    // Looked up on each update; an object without a Text is skipped.
    if (auto* text = gameObject().GetComponent<engine::Text>())
        text->text = kind == Kind::Lifes ? "Lives " + std::to_string(InitScript::Lifes)
                                         : "Gems " + std::to_string(InitScript::Gems);
}

}  // namespace bobblimo
