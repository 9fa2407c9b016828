/*
 * Counts a star towards the goal and then flies it along a curve to targetPos. Start does the
 * counting and fixes the start point, time and pace; Update derives the position from the elapsed
 * time alone, and does nothing until Start has set flying.
 */
#include "game/hud/SmoothMove.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/levels/SmoothCurve.hpp"

namespace bobblimo {

engine::GameObject& SmoothMove::Star() const {
    engine::Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject() : gameObject();
}

void SmoothMove::Start() {
    engine::GameObject& star = Star();
    // The star rides with the field.
    if (engine::GameObject* meshes = engine().Find("-Meshes")) star.transform().SetParent(&meshes->transform(), true);
    else engine().log().Warning("No \"-Meshes\" in the scene: the target star stays behind the field");
    // Counted before the phase check, so a star that appears outside Playing still adds its unit,
    // just without the flight.
    LevelData::AddTargetCount(1);
    if (GameEvent::GameStatus() != GameState::Playing) return;
    for (auto* picture : star.GetComponentsInChildren<engine::SpriteRenderer>(true)) picture->sortingLayerName = "UI layer";
    // Read after the change of parent, so the curve begins where the star then stands.
    startPos_ = star.transform().position();
    startTime_ = engine().time().time();
    speed_ = engine().random().Range(0.4F, 0.6F);
    flying = true;
}

void SmoothMove::Update() {
    if (!flying) return;
    // t is scaled time, not seconds: at speed 0.5 the star dips lowest after 0.4 s, reaches the
    // target at t = 0.5 after 1 s, and is destroyed after 2 s.
    const float t = static_cast<float>(engine().time().time() - startTime_) * speed_;
    const float x = SmoothCurve::Evaluate({{0.0F, startPos_.x}, {kArrive, targetPos.x}}, t);
    const float y = SmoothCurve::Evaluate({{0.0F, startPos_.y}, {0.2F, startPos_.y - kDip}, {kArrive, targetPos.y}}, t);
    engine::GameObject& star = Star();
    star.transform().SetPosition({x, y, 0.0F});
    if (t >= 1.0F) engine().Destroy(star);
}

}  // namespace bobblimo
