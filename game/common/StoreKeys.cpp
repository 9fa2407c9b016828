/*
 * Builds the store keys that vary by level or by taught thing.
 */
#include "game/common/StoreKeys.hpp"

#include <cstdio>

namespace bobblimo {

std::string StoreKeys::LevelStarsCount(int level) {
    // Sixteen bytes hold any 32-bit int, sign and terminator included.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", level);
    return std::string("Level.") + digits + ".StarsCount";
}

std::string StoreKeys::LevelScore(int level) { return "Score" + std::to_string(level); }

std::string StoreKeys::Taught(std::string_view thing) { return "Taught" + std::string(thing); }

}  // namespace bobblimo
