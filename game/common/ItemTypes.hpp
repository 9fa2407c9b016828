// Bubble type of an item kind, with its table names for the settings file.
#pragma once

#include <optional>
#include <string_view>

namespace bobblimo {

enum class ItemTypes {
    Simple = 0,
    Rotation = 1,
    Cub = 2,  // a captive creature
    Extra = 3,  // carries a power-up
    Breakable = 4,
};

constexpr std::string_view ToString(ItemTypes type) {
    switch (type) {
        case ItemTypes::Simple: return "Simple";
        case ItemTypes::Rotation: return "Rotation";
        case ItemTypes::Cub: return "Cub";
        case ItemTypes::Extra: return "Extra";
        case ItemTypes::Breakable: return "Breakable";
    }
    return "Simple";
}

constexpr std::optional<ItemTypes> ItemTypesFromName(std::string_view name) {
    for (int v = 0; v <= 4; ++v) {
        const auto t = static_cast<ItemTypes>(v);
        if (ToString(t) == name) return t;
    }
    return std::nullopt;
}

}  // namespace bobblimo
