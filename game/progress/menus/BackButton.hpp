// Closes its panel while the phone's back key is held, one panel a frame, the front one first.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace bobblimo {

class AnimationManager;

class BackButton : public engine::Behaviour {
public:
    engine::Ref<AnimationManager> manager;

    /// Whether this panel is the front one of the open panels under its parent.
    [[nodiscard]] bool IsFrontPanel() const;

    void OnEnable() override;
    void Update() override;

private:
    // A press that was already down when the panel opened (the one that opened it) does not
    // close it: only a press made while it shows does.
    bool armed_ = false;
    std::uint64_t openedFrame_ = 0;
};

}  // namespace bobblimo
