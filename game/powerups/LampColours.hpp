// The colour whose bubbles charge each power-up's lamp. A lamp shows only in a level that has
// bubbles of its colour; the level check warns about a lamp switched on without them.
#pragma once

#include <string>
#include <vector>

#include "game/common/ItemColor.hpp"
#include "game/common/Powerups.hpp"

namespace bobblimo {

struct LampColours {
    [[nodiscard]] static constexpr ItemColor Of(Powerups p) {
        switch (p) {
            case Powerups::FIRE: return ItemColor::ORANGE;
            case Powerups::GROW: return ItemColor::GREEN;
            case Powerups::WATER: return ItemColor::BLUE;
            case Powerups::TRIPLE: return ItemColor::YELLOW;
            case Powerups::NONE: break;
        }
        return ItemColor::None;
    }
    /// Whether the loaded level has bubbles of `color` (its colour set).
    [[nodiscard]] static bool InLevel(ItemColor color);
    /// One line per lamp the loaded level switches on while lacking its colour.
    [[nodiscard]] static std::vector<std::string> Warnings();
};

}  // namespace bobblimo
