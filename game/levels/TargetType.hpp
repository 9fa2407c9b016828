// The goal of a level, as the MODE line of a level text gives it.
#pragma once

#include <optional>
#include <string_view>

namespace bobblimo {

enum class TargetType {
    Top = 0,         // clear the top
    Round = 1,       // a rounded field
    RescuePets = 2,  // free the captive creatures
};

constexpr std::string_view ToString(TargetType type) {
    switch (type) {
        case TargetType::Top: return "Top";
        case TargetType::Round: return "Round";
        case TargetType::RescuePets: return "RescuePets";
    }
    return "Top";
}

/// The goal with that number, or nothing for numbers outside 0..2.
constexpr std::optional<TargetType> TargetTypeFromInt(long long value) {
    if (value < 0 || value > 2) return std::nullopt;
    return static_cast<TargetType>(value);
}

}  // namespace bobblimo
