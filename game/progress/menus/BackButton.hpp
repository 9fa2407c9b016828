// Closes its panel while the phone's back key is held, one panel a frame.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace bobblimo {

class AnimationManager;

class BackButton : public engine::Behaviour {
public:
    engine::Ref<AnimationManager> manager;

    /// A press that opened this panel (Escape in a level opens the pause panel) does not close it
    /// again: only a press that began while the panel showed counts.
    void OnEnable() override;
    void Update() override;

private:
    bool armed_ = false;
};

}  // namespace bobblimo
