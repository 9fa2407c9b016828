/*
 * Turns a bought boost into an entry number and uses that one number to index both the pictures
 * and the texts, so the two lists must keep the same order.
 */
#include "game/progress/menus/PurchasedMenu.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"

namespace bobblimo {

int PurchasedMenu::EntryForBoost(BoostType bType) {
    switch (bType) {
        case BoostType::ExtraSwitchBallsBoost:
            return 2;
        case BoostType::ColorBallBoost:
            return 0;
        case BoostType::AimBoost:
            return 1;
    }
    // An enum can hold a value that matches no case, and the caller tests for this negative result
    // before indexing.
    return -1;
}

void PurchasedMenu::SetIconSprite(BoostType bType) {
    const int entry = EntryForBoost(bType);
    if (entry < 0) {
        engine().log().Warning("Purchased panel: unknown boost " + std::to_string(static_cast<int>(bType)));
        return;
    }
    const auto i = static_cast<std::size_t>(entry);
    // Picture and text are checked separately: a short list or an unset reference leaves only that
    // half as it was.
    if (icon && i < sprites.size()) {
        icon->sprite = sprites[i];
        icon->transform().SetLocalScale({2.0F, 2.0F, 1.0F});
    }
    if (text && i < strings.size()) text->text = strings[i];
}

}  // namespace bobblimo
