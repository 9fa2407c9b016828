/*
 * Waits after enabling until FacebookManager::userName is filled, then writes the greeting into
 * the Text on the same object; without a Text nothing is written.
 */
#include "game/online/display/Greetings.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/online/FacebookManager.hpp"

namespace bobblimo {

void Greetings::OnEnable() { StartCoroutine(WaitForName()); }

engine::Routine Greetings::WaitForName() {
    co_await engine::WaitUntil{[] { return !FacebookManager::userName.empty(); }};
    if (auto* text = gameObject().GetComponent<engine::Text>()) text->text = "Hello, " + FacebookManager::userName + "!";
}

}  // namespace bobblimo
