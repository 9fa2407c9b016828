/*
 * Takes a message out of the store, shows it and starts the timer that hides it; with no message
 * the object hides at once.
 */
#include "game/progress/menus/MapNotice.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

void MapNotice::Awake() {
    engine::KeyValueStore& store = engine().store();
    const std::string message = store.GetString(StoreKeys::MapNotice, "");
    if (message.empty()) {
        gameObject().SetActive(false);
        return;
    }
    // Deleted as soon as it is read, so the next visit to the map finds nothing. `message` keeps
    // its own copy.
    store.DeleteKey(StoreKeys::MapNotice);
    if (label) label->text = message;
    gameObject().SetActive(true);
    StartCoroutine(HideLater());
}

engine::Routine MapNotice::HideLater() {
    co_await engine::WaitForSeconds{kShowSeconds};
    gameObject().SetActive(false);
}

}  // namespace bobblimo
