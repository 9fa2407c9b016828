#include "game/progress/menus/MenuPlay.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/levels/GameEvent.hpp"
#include "game/progress/StoreKeys.hpp"
#include "game/progress/menus/PanelText.hpp"

namespace bobblimo {

void MenuPlay::ShowStars() {
    const engine::KeyValueStore& store = engine().store();
    const int level = store.GetInt(StoreKeys::OpenLevel);
    const int count = store.GetInt(StoreKeys::LevelStarsCount(level));
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (const auto& star = stars[static_cast<std::size_t>(i)]; star && i < count) star->SetActive(true);
    const int best = store.GetInt(StoreKeys::LevelScore(level));
    PanelText::Set(score.get(), best > 0 ? std::to_string(best) : std::string());
}

void MenuPlay::OnEnable() {
    for (const auto& star : stars)
        if (star) star->SetActive(false);
    ShowStars();
}

void MenuPlay::OnDisable() {
    // A scene going away is not the player closing the panel.
    if (gameObject().destroyPending()) return;
    GameEvent::SetGameStatus(GameState::Map);
}

}  // namespace bobblimo
