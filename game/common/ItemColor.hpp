// Bubble colour of an item kind, with its table names for the settings file and logs.
#pragma once

#include <optional>
#include <string_view>

namespace bobblimo {

enum class ItemColor {
    None = 0,  // the empty entry of the item table
    BLUE = 1,
    GREEN = 2,
    RED = 3,
    VIOLET = 4,
    YELLOW = 5,
    ORANGE = 6,
    random = 7,       // resolved to a level colour when the bubble is created
    Unbreakable = 8,  // survives ordinary destruction
};

/// Name as written in the settings file ("RED", "random"); "None" for 0.
constexpr std::string_view ToString(ItemColor color) {
    switch (color) {
        case ItemColor::None: return "None";
        case ItemColor::BLUE: return "BLUE";
        case ItemColor::GREEN: return "GREEN";
        case ItemColor::RED: return "RED";
        case ItemColor::VIOLET: return "VIOLET";
        case ItemColor::YELLOW: return "YELLOW";
        case ItemColor::ORANGE: return "ORANGE";
        case ItemColor::random: return "random";
        case ItemColor::Unbreakable: return "Unbreakable";
    }
    return "None";
}

/// The colour with that exact name, or nothing.
constexpr std::optional<ItemColor> ItemColorFromName(std::string_view name) {
    for (int v = 0; v <= 8; ++v) {
        const auto c = static_cast<ItemColor>(v);
        if (ToString(c) == name) return c;
    }
    return std::nullopt;
}

/// One of the six colours a bubble can really show (not none, random or Unbreakable).
constexpr bool IsRealColor(ItemColor color) {
    return color >= ItemColor::BLUE && color <= ItemColor::ORANGE;
}

}  // namespace bobblimo
