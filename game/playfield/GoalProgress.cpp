/*
 * Routes a goal bubble on its way out of the field to the reward that fits the level's target, and
 * finds world positions for objects that may sit in the interface.
 */
#include "game/playfield/GoalProgress.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/TargetFlight.hpp"
#include "game/playfield/Ball.hpp"

namespace bobblimo {

void GoalProgress::BubbleLeavesField(Ball& ball) {
    if (!ball.isTarget) return;
    if (LevelData::GetTarget() == TargetType::Top) ball.engine().Instantiate(kTargetStarTemplate, ball.transform().position());
    else if (LevelData::GetTarget() == TargetType::RescuePets) FlyToTarget(ball);
}

void GoalProgress::FlyToTarget(Ball& ball) {
    // The component doubles as the marker of a flight under way, so a bubble reported twice still
    // flies once.
    if (ball.gameObject().GetComponent<TargetFlight>() != nullptr) return;
    ball.gameObject().AddComponent<TargetFlight>();
}

engine::Vec3 GoalProgress::WorldPositionOf(engine::GameObject& object) {
    if (const auto* rect = object.GetComponent<engine::UIRect>())
        if (const auto screen = rect->screenRect())
            if (const engine::Camera* camera = engine::Camera::main(object.engine())) {
                const engine::Vec3 p = camera->ScreenToWorldPoint({screen->center(), 0.0F});
                return {p.x, p.y, 0.0F};
            }
    // Also the answer for an interface element without a screen rectangle or while there is no
    // main camera.
    return object.transform().position();
}

}  // namespace bobblimo
