// What a goal bubble leaving the field adds to the level's goal: a target star or a creature's flight.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class Ball;

class GoalProgress {
public:
    static constexpr const char* kTargetStarTemplate = "Prefabs/TargetStar";

    /// For a goal bubble that starts to fall or is destroyed: on a Top level a target star at its
    /// position, on a RescuePets level its flight to the goal icon. Anything else: nothing.
    static void BubbleLeavesField(Ball& ball);
    /// The creature bubble's flight to "Target_Icon" (adds its unit while the goal is open).
    static void FlyToTarget(Ball& ball);
    /// Where an object appears in the world: an interface element is taken through the main
    /// camera from its place on screen, anything else is its own position.
    [[nodiscard]] static engine::Vec3 WorldPositionOf(engine::GameObject& object);
};

}  // namespace bobblimo
