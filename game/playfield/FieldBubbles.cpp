/*
 * Recognises field bubbles by the tags in kTags, for one object or by a search of the engine.
 */
#include "game/playfield/FieldBubbles.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace bobblimo {

bool FieldBubbles::Tagged(const engine::GameObject& obj) {
    return std::any_of(kTags.begin(), kTags.end(), [&obj](std::string_view tag) { return obj.CompareTag(tag); });
}

// Lists kTags by index, so a fourth tag would have to be added here too.
std::vector<engine::GameObject*> FieldBubbles::All(const engine::Engine& engine) {
    return engine.FindGameObjectsWithTags({kTags[0], kTags[1], kTags[2]});
}

}  // namespace bobblimo
