// Power-up carried by a special bubble, with its table names.
#pragma once

#include <optional>
#include <string_view>

namespace bobblimo {

enum class Powerups {
    NONE = 0,
    FIRE = 1,    // blast radius 2
    GROW = 2,    // leaf column
    WATER = 3,   // row wave
    TRIPLE = 4,  // blast radius 1; the shot splits in three
};

constexpr std::string_view ToString(Powerups powerUp) {
    switch (powerUp) {
        case Powerups::NONE: return "NONE";
        case Powerups::FIRE: return "FIRE";
        case Powerups::GROW: return "GROW";
        case Powerups::WATER: return "WATER";
        case Powerups::TRIPLE: return "TRIPLE";
    }
    return "NONE";
}

constexpr std::optional<Powerups> PowerupsFromName(std::string_view name) {
    for (int v = 0; v <= 4; ++v) {
        const auto p = static_cast<Powerups>(v);
        if (ToString(p) == name) return p;
    }
    return std::nullopt;
}

}  // namespace bobblimo
