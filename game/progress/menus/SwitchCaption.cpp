/*
 * Derives caption and icon from whether the overlay object is active, so no separate on/off flag
 * can drift from it.
 */
#include "game/progress/menus/SwitchCaption.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"

namespace bobblimo {

void SwitchCaption::Refresh() {
    if (!off) return;
    const bool isOff = off->activeSelf();
    if (state) state->text = isOff ? "Off" : "On";
    if (icon) icon->sprite = isOff ? iconOff : iconOn;
}

}  // namespace bobblimo
