// Closes its panel while the phone's back key is held, one panel a frame.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace bobblimo {

class AnimationManager;

class BackButton : public engine::Behaviour {
public:
    engine::Ref<AnimationManager> manager;

    void Update() override;
};

}  // namespace bobblimo
