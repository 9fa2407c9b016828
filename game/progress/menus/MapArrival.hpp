// What the map does as the player arrives: a level that has just opened bounces, and after
// "Next" on the win panel the next level's panel opens by itself.
#pragma once

#include "engine/core/Behaviour.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace bobblimo {

class MapArrival final : public engine::Behaviour {
public:
    /// The highest open level the map has shown so far (store key): one above it has just opened.
    static constexpr const char* kShownKey = "MapHighestShown";
    /// The level whose panel the map opens on arrival (store key), left by "Next" on the win panel.
    static constexpr const char* kOpenKey = "MapOpenLevelPanel";
    static constexpr float kBounceSeconds = 0.9F;

    /// Asks the next map to open the panel of `level`.
    static void OpenOnArrival(engine::Engine& engine, int level);
    /// Plays the short bounce of a node.
    static void Bounce(engine::GameObject& node);

    void Start() override;

private:
    engine::Routine Arrive();
};

}  // namespace bobblimo
