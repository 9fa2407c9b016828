/*
 * When the panel starts, the level number is turned into an index that picks its text and sprite;
 * a level without an entry sets the game to Playing and hides the panel.
 */
#include "game/progress/menus/Tutorial.hpp"

#include <array>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

std::optional<int> Tutorial::EntryForLevel(int level) {
    if (level >= 1 && level <= 8) return level - 1;
    constexpr std::array<std::pair<int, int>, 5> kLater{{{11, 8}, {15, 9}, {17, 10}, {26, 11}, {41, 12}}};
    for (const auto& [l, entry] : kLater)
        if (l == level) return entry;
    // Level 9, for example, is past the first range and not in the table, so it has no entry.
    return std::nullopt;
}

void Tutorial::Start() {
    const int level =
        mainscript::Instance ? mainscript::Instance->currentLevel : engine().store().GetInt(StoreKeys::OpenLevel);
    const auto entry = EntryForLevel(level);
    if (!entry) {
        GameEvent::SetGameStatus(GameState::Playing);
        gameObject().SetActive(false);
        return;
    }
    const auto i = static_cast<std::size_t>(*entry);
    // Each list is bounds-checked on its own, so a short one leaves only its own widget unchanged.
    if (label && i < labels.size()) label->text = labels[i];
    if (picture && i < pictures.size()) picture->sprite = pictures[i];
}

}  // namespace bobblimo
