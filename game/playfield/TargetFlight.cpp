/*
 * Carries a freed bubble along a fixed path to the goal icon and then destroys it. Awake sets the
 * ends of the path and books the goal unit at once, and Update places the bubble by the time since
 * then. `counted` and `arrived_` let TargetFlights tell which booked units are still in the air.
 */
#include "game/playfield/TargetFlight.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/playfield/GoalProgress.hpp"
#include "game/levels/LevelData.hpp"
#include "game/levels/SmoothCurve.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/TargetFlights.hpp"
#include "game/playfield/mainscript.hpp"

namespace bobblimo {

void TargetFlight::Awake() {
    engine().Service<TargetFlights>().Add(*this);
    startTime_ = engine().time().time();
    startPos = transform().position();
    const mainscript* controller = mainscript::Instance.get();
    if (Ball* ball = gameObject().GetComponent<Ball>(); ball != nullptr && ball->itemKind().itemType == ItemTypes::Cub) {
        if (controller != nullptr && !controller->cubPrefab.empty())
            engine().Instantiate(controller->cubPrefab, startPos);
        if (auto* picture = ball->sprite(); picture != nullptr && !ball->cubGui.empty()) picture->sprite = ball->cubGui;
    }
    HoldBody();
    // The start doubles as the destination, so without an icon the bubble dips and comes back.
    destination = startPos;
    if (engine::GameObject* icon = engine().Find("Target_Icon")) destination = GoalProgress::WorldPositionOf(*icon);
    else engine().log().Warning("No \"Target_Icon\" in the scene: the creature stays where it was freed");
    const int stars = controller != nullptr ? controller->stars : 0;
    // The unit is booked at take-off and only while the goal is open, so several flights at once
    // cannot book more than the goal asks for.
    if (!LevelData::CheckTargetComplete(stars)) {
        LevelData::AddTargetCount(1);
        counted = true;
    }
}

void TargetFlight::HoldBody() {
    // The path is ours: no gravity pulling against it (a fall may give the bubble a body later).
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>(); body != nullptr && !body->isKinematic()) {
        body->SetVelocity({0.0F, 0.0F});
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
}

void TargetFlight::Update() {
    // Repeated each frame, because a body added during the flight would pull the bubble off its
    // path.
    HoldBody();
    const auto t = static_cast<float>(engine().time().time() - startTime_);
    const float x = SmoothCurve::Evaluate({{0.0F, startPos.x}, {kArrive, destination.x}}, t);
    // From a start height of 2 it is at 1 after 0.2 s and at the icon's height after 0.5 s.
    const float y = SmoothCurve::Evaluate({{0.0F, startPos.y}, {0.2F, startPos.y - kDip}, {kArrive, destination.y}}, t);
    transform().SetPosition({x, y, 0.0F});
    transform().Rotate(kTurnPerFrame);
    if (t >= kArrive) arrived_ = true;
    if (t >= kRemove) engine().Destroy(gameObject());
}

}  // namespace bobblimo
