#include "game/playfield/FieldBubbles.hpp"

#include "engine/core/Engine.hpp"

namespace bobblimo {

bool FieldBubbles::Tagged(const engine::GameObject& obj) {
    return obj.CompareTag("Ball") || obj.CompareTag("light") || obj.CompareTag("cloud");
}

std::vector<engine::GameObject*> FieldBubbles::All(const engine::Engine& engine) {
    return engine.FindGameObjectsWithTags({"Ball", "light", "cloud"});
}

}  // namespace bobblimo
