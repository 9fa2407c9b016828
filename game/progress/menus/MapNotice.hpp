// A short message for the player, left by the level on its way back to the map and shown there
// once (a level that could not be loaded).
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace bobblimo {

class MapNotice final : public engine::Behaviour {
public:
    /// The store key that carries the message across the scene change.
    static constexpr const char* kKey = "MapNotice";
    /// Seconds before the notice hides by itself.
    static constexpr float kShowSeconds = 4.0F;

    engine::Ref<engine::Text> label;

    /// Leaves `message` for the next map to show.
    static void Post(engine::Engine& engine, const std::string& message);

    /// Shows the waiting message, if any, and forgets it.
    void Awake() override;

private:
    engine::Routine HideLater();
};

}  // namespace bobblimo
