/*
 * Fills a label with the stored score of the level marked open whenever the object is enabled and
 * empties it on disable, so each showing reads the store afresh.
 */
#include "game/online/display/Offlineleadboard.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

void Offlineleadboard::OnEnable() {
    // A label assigned beforehand wins over the child lookup.
    if (!label)
        if (engine::Transform* score = transform().Find("Slot/Score")) label = score->gameObject().GetComponent<engine::Text>();
    engine::Text* text = label.get();
    if (text == nullptr) return;
    const engine::KeyValueStore& store = engine().store();
    text->text = std::to_string(store.GetInt(StoreKeys::LevelScore(store.GetInt(StoreKeys::OpenLevel))));
}

void Offlineleadboard::OnDisable() {
    if (engine::Text* text = label.get()) text->text.clear();
}

}  // namespace bobblimo
