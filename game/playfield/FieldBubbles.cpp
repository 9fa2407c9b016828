/*
 * Scans the engine's whole object list on each call and matches three tags, leaving out inactive
 * objects and those already marked for destruction; the returned pointers own nothing.
 */
#include "game/playfield/FieldBubbles.hpp"

#include "engine/core/Engine.hpp"

namespace bobblimo {

bool FieldBubbles::Tagged(const engine::GameObject& obj) {
    return obj.CompareTag("Ball") || obj.CompareTag("light") || obj.CompareTag("cloud");
}

std::vector<engine::GameObject*> FieldBubbles::All(const engine::Engine& engine) {
    std::vector<engine::GameObject*> out;
    for (const auto& obj : engine.objects())
        if (obj->activeInHierarchy() && !obj->destroyPending() && Tagged(*obj)) out.push_back(obj.get());
    return out;
}

}  // namespace bobblimo
