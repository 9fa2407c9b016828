/*
 * Passes one message across a scene change through the store: Post writes it, and Awake shows it
 * and starts the timer that hides it. A second Post before then replaces the first.
 */
#include "game/progress/menus/MapNotice.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"

namespace bobblimo {

void MapNotice::Post(engine::Engine& engine, const std::string& message) {
    engine.store().SetString(kKey, message);
}

void MapNotice::Awake() {
    engine::KeyValueStore& store = engine().store();
    const std::string message = store.GetString(kKey, "");
    if (message.empty()) {
        gameObject().SetActive(false);
        return;
    }
    // Removed before it is shown, so the next visit to the map does not repeat it.
    store.DeleteKey(kKey);
    if (label) label->text = message;
    gameObject().SetActive(true);
    StartCoroutine(HideLater());
}

engine::Routine MapNotice::HideLater() {
    co_await engine::WaitForSeconds{kShowSeconds};
    gameObject().SetActive(false);
}

}  // namespace bobblimo
