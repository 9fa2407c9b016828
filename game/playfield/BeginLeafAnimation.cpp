/*
 * Adds up game time until the leaf's animation is over; Update sets the flag, and each waiting
 * coroutine polls it once per physics step before calling back.
 */
#include "game/playfield/BeginLeafAnimation.hpp"

#include "engine/core/Engine.hpp"

namespace bobblimo {

void BeginLeafAnimation::OnFinished(std::function<void()> callback) { StartCoroutine(WaitForFinish(std::move(callback))); }

engine::Routine BeginLeafAnimation::WaitForFinish(std::function<void()> callback) {
    while (!finished) co_await engine::WaitForFixedUpdate{};
    if (callback) callback();
}

void BeginLeafAnimation::Update() {
    if (finished) return;
    elapsed_ += engine().time().deltaTime();
    if (elapsed_ >= animationTime) OnFinishedAnimation();
}

}  // namespace bobblimo
