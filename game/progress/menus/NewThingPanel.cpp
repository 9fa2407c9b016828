#include "game/progress/menus/NewThingPanel.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/menus/MenuSounds.hpp"
#include "game/progress/menus/TeachingSwitch.hpp"

namespace bobblimo {

bool NewThingPanel::Begin() {
    lessons_.clear();
    index_ = 0;
    if (!engine().Service<TeachingSwitch>().on || LevelEditorBase::THIS == nullptr) return false;
    const int level =
        mainscript::Instance ? mainscript::Instance->currentLevel : engine().store().GetInt(StoreKeys::OpenLevel);
    lessons_ = NewThings::NotYetTaught(engine().store(), LevelEditorBase::THIS->items, level);
    if (lessons_.empty()) return false;
    ShowCurrent();
    gameObject().SetActive(true);
    return true;
}

void NewThingPanel::ShowCurrent() {
    const NewThing* t = current();
    if (t == nullptr) return;
    // Remembered as soon as it shows: a player who leaves now has still seen it.
    NewThings::MarkTaught(engine().store(), t->id);
    if (title) title->text = t->title;
    if (label) label->text = t->sentence;
    const bool lamp = !t->charge.empty();
    if (picture) {
        picture->sprite = t->picture;
        // A lamp stands on the right of the bubble that fills it.
        if (auto* rect = picture->gameObject().GetComponent<engine::UIRect>())
            rect->anchoredPosition.x = lamp ? kLampShift : 0.0F;
    }
    if (decoration) {
        decoration->sprite = t->decoration;
        decoration->gameObject().SetActive(!t->decoration.empty());
    }
    if (charge) {
        charge->sprite = t->charge;
        charge->gameObject().SetActive(lamp);
    }
    if (chargeArrow) chargeArrow->SetActive(lamp);
}

void NewThingPanel::Next() {
    if (!gameObject().activeSelf()) return;
    ++index_;
    if (current() != nullptr) {
        MenuSounds::Swish(0);
        ShowCurrent();
        return;
    }
    lessons_.clear();
    index_ = 0;
    MenuSounds::Swish(1);
    gameObject().SetActive(false);
    // The banner before play ended into this panel: its end goes on from here.
    GameEvent::SetGameStatus(GameState::Tutorial);
}

}  // namespace bobblimo
