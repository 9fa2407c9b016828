#include "game/playfield/fire.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/playfield/Ball.hpp"

namespace bobblimo {

namespace {

constexpr float kDegrees = engine::math::kRadToDeg;

}  // namespace

void fire::Start() {
    const engine::Transform* decoration = transform().parent();
    const engine::Transform* owner = decoration != nullptr ? decoration->parent() : nullptr;
    if (owner == nullptr) return;
    ball = owner->gameObject().GetComponent<Ball>();
    rb = owner->gameObject().GetComponent<engine::Rigidbody2D>();
}

void fire::Update() {
    if (!ball) return;
    if (!rb) rb = ball->gameObject().GetComponent<engine::Rigidbody2D>();
    if (!rb) return;
    const engine::Vec3 centre = ball->transform().position();
    const engine::Vec3 f = transform().position();
    const engine::Vec2 v = rb->velocity();
    const float d = (f - centre).xy().Length();
    const engine::Vec2 w = v - f.xy();
    if (w.Length() <= 0.0F) return;
    // Angle from up, turned so the flame points away from where the bubble goes.
    const float cosine = std::clamp(w.Normalized().Dot({0.0F, 1.0F}), -1.0F, 1.0F);
    float a = std::acos(cosine) * kDegrees - 180.0F;
    if (w.x < 0.0F) a = -a;
    // Engine angles turn counter-clockwise: a clockwise turn is a negative angle.
    transform().SetRotation(-a);
    const engine::Vec2 offset = engine::math::Rotate({d, 0.0F}, -(a - 90.0F));
    transform().SetPosition({centre.x + offset.x, centre.y + offset.y, f.z});
}

}  // namespace bobblimo
