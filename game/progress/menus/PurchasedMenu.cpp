#include "game/progress/menus/PurchasedMenu.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"

#include <string>

namespace bobblimo {

int PurchasedMenu::EntryForBoost(int bType) {
    switch (bType) {
        case 0: return 2;
        case 1: return 0;
        case 2: return 1;
        default: return -1;
    }
}

void PurchasedMenu::SetIconSprite(int bType) {
    const int entry = EntryForBoost(bType);
    if (entry < 0) {
        engine().log().Warning("Purchased panel: unknown boost " + std::to_string(bType));
        return;
    }
    const auto i = static_cast<std::size_t>(entry);
    if (icon && i < sprites.size()) {
        icon->sprite = sprites[i];
        icon->transform().SetLocalScale({2.0F, 2.0F, 1.0F});
    }
    if (text && i < strings.size()) text->text = strings[i];
}

}  // namespace bobblimo
