// On the growing-leaf effect: reports the end of its animation to whoever waits for it.
#pragma once

#include <functional>

#include "engine/core/Behaviour.hpp"

namespace bobblimo {

class BeginLeafAnimation final : public engine::Behaviour {
public:
    bool finished = false;
    /// Length of the leaf's animation in seconds of game time; the scene template sets it.
    float animationTime = 0.3F;

    /// The animation's end: marks the leaf finished.
    void OnFinishedAnimation() { finished = true; }
    /// Calls `callback` once, at the first physics step after the leaf has finished.
    void OnFinished(std::function<void()> callback);

    void Update() override;

private:
    engine::Routine WaitForFinish(std::function<void()> callback);
    float elapsed_ = 0.0F;
};

}  // namespace bobblimo
