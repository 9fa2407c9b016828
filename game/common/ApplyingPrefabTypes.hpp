// How an item kind's decoration is drawn with the bubble, with its table names.
#pragma once

#include <optional>
#include <string_view>

namespace bobblimo {

enum class ApplyingPrefabTypes {
    Replace = 0,  // the decoration replaces the bubble's own picture
    Apply = 1,    // drawn in front of the bubble
    Behind = 2,   // drawn behind it
};

constexpr std::string_view ToString(ApplyingPrefabTypes placement) {
    switch (placement) {
        case ApplyingPrefabTypes::Replace: return "Replace";
        case ApplyingPrefabTypes::Apply: return "Apply";
        case ApplyingPrefabTypes::Behind: return "Behind";
    }
    return "Replace";
}

constexpr std::optional<ApplyingPrefabTypes> ApplyingPrefabTypesFromName(std::string_view name) {
    for (int v = 0; v <= 2; ++v) {
        const auto p = static_cast<ApplyingPrefabTypes>(v);
        if (ToString(p) == name) return p;
    }
    return std::nullopt;
}

}  // namespace bobblimo
