/*
 * Offers shortcuts that change gems, moves and stored progress. The active scene decides which
 * labels ButtonLabels returns, and Press runs only a label from that list. The operations
 * themselves do not check the scene, so a direct call skips that rule.
 */
#include "game/progress/menus/GUIAdmin.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/levels/LevelData.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/map/LevelsMap.hpp"

namespace bobblimo {

using InitScriptName::InitScript;

std::vector<std::string> GUIAdmin::ButtonLabels() const {
    const std::string& scene = engine().scenes().activeSceneName();
    std::vector<std::string> labels{"Add 100 coins"};
    if (scene == "game") labels.emplace_back("Lose");
    if (scene == "map") {
        labels.emplace_back("All levels");
        labels.emplace_back("Clear all");
    }
    return labels;
}

bool GUIAdmin::Press(const std::string& label) {
    const auto labels = ButtonLabels();
    // Pressing "Lose" on the map returns false here and changes nothing.
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) return false;
    if (label == "Add 100 coins")
        AddCoins();
    else if (label == "Lose")
        Lose();
    else if (label == "All levels")
        AllLevels();
    else if (label == "Clear all")
        ClearAll();
    return true;
}

void GUIAdmin::AddCoins() {
    if (InitScript::Instance != nullptr) InitScript::Instance->AddGems(100);
}

// Sets the limit to 3 whatever it was; the level still has to be played out.
void GUIAdmin::Lose() { LevelData::SetLimitAmount(3.0F); }

void GUIAdmin::AllLevels() {
    // The map's own node count; an authored "Levels" holder counts its children less one.
    int count = 0;
    // With neither a map nor a "Levels" holder the count stays 0 and no stars are written. A
    // holder with 21 children gives 20 levels.
    if (LevelsMap::Instance)
        count = LevelsMap::Instance->GetCount();
    else if (engine::GameObject* levels = engine().FindIncludingInactive("Levels"))
        count = static_cast<int>(levels->transform().children().size()) - 1;
    engine::KeyValueStore& store = engine().store();
    for (int level = 1; level <= count; ++level) {
        store.SetInt(StoreKeys::LevelStarsCount(level), 3);
        engine().log().Info("Stars count 3 of level " + std::to_string(level) + " saved.");
    }
    store.Save();
    // Runs after the writes, so whatever the map reads again holds the new stars.
    if (LevelsMap::Instance) LevelsMap::Instance->Reset();
}

void GUIAdmin::ClearAll() {
    engine::KeyValueStore& store = engine().store();
    // Takes the sound and music choices and the tutorial mark along with the stars.
    store.DeleteAll();
    store.Save();
}

}  // namespace bobblimo
