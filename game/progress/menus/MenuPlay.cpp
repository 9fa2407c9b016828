/*
 * Fills the pre-level panel each time it is enabled. The level number, stars and best score come
 * from the store, while goal and moves come from LevelData, so both must already describe the same
 * level. Disabling the panel puts the game in the Map phase.
 */
#include "game/progress/menus/MenuPlay.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/menus/GoalText.hpp"
#include "game/progress/menus/PanelText.hpp"

namespace bobblimo {

// Only switches stars on, so OnEnable must hide them first; otherwise a three-star level's stars
// would stay lit for a one-star level.
void MenuPlay::ShowStars() {
    const engine::KeyValueStore& store = engine().store();
    const int level = store.GetInt(StoreKeys::OpenLevel);
    const int count = store.GetInt(StoreKeys::LevelStarsCount(level));
    // A count of 2 lights indexes 0 and 1; a count above the array size lights them all.
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (const auto& star = stars[static_cast<std::size_t>(i)]; star && i < count) star->SetActive(true);
    const int best = store.GetInt(StoreKeys::LevelScore(level));
    PanelText::Set(score.get(), best > 0 ? "Best score: " + std::to_string(best) : std::string("No best score yet"));
}

void MenuPlay::ShowLevel() {
    const int level = engine().store().GetInt(StoreKeys::OpenLevel);
    if (title) title->text = "Level " + std::to_string(level);
    const TargetType target = LevelData::GetTarget();
    if (goal) goal->text = std::string(GoalText::Words(target));
    if (goalIcon) goalIcon->sprite = std::string(GoalText::Picture(target));
    // The cast drops any fraction of the limit.
    if (moves) moves->text = std::to_string(static_cast<int>(LevelData::LimitAmount())) + " moves";
}

void MenuPlay::OnEnable() {
    for (const auto& star : stars)
        if (star) star->SetActive(false);
    ShowStars();
    ShowLevel();
}

void MenuPlay::OnDisable() {
    // A scene going away is not the player closing the panel.
    if (gameObject().destroyPending()) return;
    GameEvent::SetGameStatus(GameState::Map);
}

}  // namespace bobblimo
