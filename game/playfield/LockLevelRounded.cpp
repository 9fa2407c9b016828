#include "game/playfield/LockLevelRounded.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/SoundBase.hpp"

namespace bobblimo {

// The field turns nearly all the time: its colliders are told to the physics as moving together.
void LockLevelRounded::Awake() {
    Instance = this;
    engine().physics().SetMovingFrame(&transform());
}

void LockLevelRounded::OnDestroy() {
    if (Instance.get() != this) return;
    Instance.reset();
    engine().physics().SetMovingFrame(nullptr);
}

engine::Vec3 LockLevelRounded::Pivot() {
    // Found once: the centre never moves within the field, and the field keeps turning about
    // the same point even if the centre bubble should go.
    if (!pivotKnown_)
        if (const engine::GameObject* centre = engine().FindWithTag("centerball")) {
            pivotLocal_ = transform().InverseTransformPoint(centre->transform().position());
            pivotKnown_ = true;
        }
    return pivotKnown_ ? transform().TransformPoint(pivotLocal_) : transform().position();
}

void LockLevelRounded::Rotate(engine::Vec2 /*_dir*/, engine::Vec3 _ballPos) {
    engine::Vec2 launcher{};
    if (const mainscript* controller = mainscript::Instance.get(); controller != nullptr && controller->boxCatapult)
        launcher = controller->boxCatapult->transform().position().xy();
    const engine::Vec2 centre = Pivot().xy();
    const engine::Vec2 u = launcher - _ballPos.xy();
    const engine::Vec2 w = _ballPos.xy() - centre;
    float angle = 0.25F * std::fabs(engine::Vec2::SignedAngle(u, w));
    if (centre.x < _ballPos.x) angle = -angle;
    // Clockwise on screen is a negative z turn.
    newRot = transform().rotation() - angle;
    addForce = true;
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->kreakWheel);
}

void LockLevelRounded::Update() {
    const float now = transform().rotation();
    if (now == newRot) return;
    const float dt = engine().time().deltaTime();
    float next = now + (newRot - now) * std::fmin(dt, 1.0F);
    if (std::fabs(newRot - next) < 1e-4F) next = newRot;
    // The field turns about its centre bubble: after the turn it is moved back under it.
    const engine::Vec3 before = Pivot();
    transform().SetRotation(next);
    const engine::Vec3 after = Pivot();
    transform().Translate({before.x - after.x, before.y - after.y, 0.0F});
}

}  // namespace bobblimo
