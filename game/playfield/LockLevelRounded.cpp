#include "game/playfield/LockLevelRounded.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/presentation/SoundBase.hpp"

namespace bobblimo {

void LockLevelRounded::Awake() { Instance = this; }

void LockLevelRounded::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void LockLevelRounded::Rotate(engine::Vec2 /*_dir*/, engine::Vec3 _ballPos) {
    engine::Vec2 launcher{};
    if (const mainscript* controller = mainscript::Instance.get(); controller != nullptr && controller->boxCatapult)
        launcher = controller->boxCatapult->transform().position().xy();
    const engine::Vec2 centre = transform().position().xy();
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
    transform().SetRotation(next);
}

}  // namespace bobblimo
