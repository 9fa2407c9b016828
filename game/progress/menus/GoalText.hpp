// The level's goal in a few words and its picture, as the pre-level panel and the banner show it.
#pragma once

#include <string_view>

#include "game/levels/TargetType.hpp"

namespace bobblimo {

class GoalText {
public:
    /// "Clear the top", "Free every creature", "Empty the wheel".
    [[nodiscard]] static std::string_view Words(TargetType goal);
    /// The goal picture's name.
    [[nodiscard]] static std::string_view Picture(TargetType goal);
};

}  // namespace bobblimo
