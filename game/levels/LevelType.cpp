/*
 * Writes the sentence for the level's goal into a text label. Start looks the label up only if
 * none was assigned, and Update then rewrites it each frame, but only on the object named
 * "TargetDescription".
 */
#include "game/levels/LevelType.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/LevelData.hpp"

namespace bobblimo {

std::string_view LevelType::Sentence(TargetType goal) {
    switch (goal) {
        case TargetType::Top: return "Clear the top";
        case TargetType::RescuePets: return "Save all babies!";
        case TargetType::Round: return "";
    }
    return "";
}

void LevelType::Start() {
    if (!label) label = gameObject().GetComponent<engine::Text>();
}

void LevelType::Update() {
    if (name() != "TargetDescription" || !label) return;
    label->text = std::string(Sentence(LevelData::GetTarget()));
}

}  // namespace bobblimo
