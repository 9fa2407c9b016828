#include "game/progress/menus/PreTutorial.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/progress/menus/GoalText.hpp"
#include "game/progress/menus/MenuManager.hpp"
#include "game/progress/menus/MenuSounds.hpp"
#include "game/progress/menus/NewThingPanel.hpp"

namespace bobblimo {

void PreTutorial::OnEnable() {
    MenuSounds::Swish(0);
    const auto index = static_cast<std::size_t>(LevelData::GetTarget());
    if (image && index < pictures.size()) image->sprite = pictures[index];
    if (goal) goal->text = std::string(GoalText::Words(LevelData::GetTarget()));
    if (autoCloseAfter > 0.0F) StartCoroutine(CloseLater());
}

engine::Routine PreTutorial::CloseLater() {
    co_await engine::WaitForSeconds{autoCloseAfter};
    Stop();
}

void PreTutorial::Stop() {
    // The button and the timer may both end it; only the first counts.
    if (!gameObject().activeSelf()) return;
    MenuSounds::Swish(1);
    // Something new in this level is taught first; its panel starts play when it is done.
    if (MenuManager* menus = MenuManager::Instance.get(); menus != nullptr && menus->MenuNewThing)
        if (auto* lessons = menus->MenuNewThing->GetComponent<NewThingPanel>(); lessons != nullptr && lessons->Begin()) {
            gameObject().SetActive(false);
            return;
        }
    GameEvent::SetGameStatus(GameState::Tutorial);
    gameObject().SetActive(false);
}

}  // namespace bobblimo
