/*
 * Maps a level's goal to fixed text and a picture name; the views point at string literals, so
 * they stay valid for the whole run.
 */
#include "game/progress/menus/GoalText.hpp"

namespace bobblimo {

std::string_view GoalText::Words(TargetType goal) {
    switch (goal) {
        case TargetType::Top: return "Clear the top";
        case TargetType::RescuePets: return "Free every creature";
        case TargetType::Round: return "Empty the wheel";
    }
    // Reached only by a value outside the listed goals.
    return "";
}

std::string_view GoalText::Picture(TargetType goal) {
    switch (goal) {
        case TargetType::Top: return "target_top";
        case TargetType::RescuePets: return "target_pets";
        case TargetType::Round: return "target_round";
    }
    return "target_top";
}

}  // namespace bobblimo
