/*
 * Reads the stored scores and stars once at start to unlock and decorate one level button, and
 * hands a pick of it to the profile in force.
 */
#include "game/progress/map/Level.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

bool Level::IsOpen() const {
    // Level 0 never has a score, so level 1 would otherwise stay locked for ever.
    return number <= 1 || engine().store().GetInt(StoreKeys::LevelScore(number - 1)) > 0;
}

void Level::Start() {
    if (IsOpen()) {
        if (lockimage) lockimage->SetActive(false);
        if (label) label->text = std::to_string(number);
    }
    // The count is held to 0..3 because the children are looked up as Star1 to Star3: a stored 7
    // lights three, and a missing child is skipped.
    const int stars = std::clamp(engine().store().GetInt(StoreKeys::LevelStarsCount(number)), 0, 3);
    for (int i = 1; i <= stars; ++i)
        if (engine::Transform* star = transform().Find("Star" + std::to_string(i))) star->gameObject().SetActive(true);
}

bool Level::StartLevel() {
    // Without a profile the pick counts as ignored.
    auto* profile = InitScriptName::InitScript::Instance;
    return profile != nullptr && profile->OnLevelClicked(number);
}

}  // namespace bobblimo
