// The pointer handler of the "Change" object: a press on it swaps the launcher bubbles.
#pragma once

#include "engine/core/Behaviour.hpp"

namespace bobblimo {

class ButtonMy final : public engine::Behaviour {
public:
    /// How far from the object's centre a press still counts, in world units.
    float radius = 0.5F;

    void Update() override;

    /// The press itself: only while playing.
    void OnPress();
};

}  // namespace bobblimo
