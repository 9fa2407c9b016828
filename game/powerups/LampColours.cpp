/*
 * Compares the lamps with the loaded level's colour set. InLevel searches the values of that set,
 * not its keys, and Warnings uses it to find lamps that are switched on but could never charge.
 */
#include "game/powerups/LampColours.hpp"

#include <algorithm>

#include "game/levels/LevelData.hpp"

namespace bobblimo {

bool LampColours::InLevel(ItemColor color) {
    const auto& set = LevelData::colorsDict;
    return std::any_of(set.begin(), set.end(), [color](const auto& e) { return e.second == color; });
}

std::vector<std::string> LampColours::Warnings() {
    std::vector<std::string> out;
    for (const Powerups p : {Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE}) {
        const auto index = static_cast<std::size_t>(static_cast<int>(p) - 1);
        // A lamp that is switched off needs no warning, whatever colours the level has.
        if (LevelData::powerups[index] == 0 || InLevel(Of(p))) continue;
        out.push_back("the " + std::string(ToString(p)) + " lamp is switched on but the level has no " +
                      std::string(ToString(Of(p))) + " bubbles to charge it (it stays hidden)");
    }
    return out;
}

}  // namespace bobblimo
