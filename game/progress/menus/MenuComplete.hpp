// The level-won panel: the score, and the earned stars appearing one by one.
#pragma once

#include <array>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class MenuComplete : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::GameObject>, 3> stars{};
    engine::Ref<engine::GameObject> score;

    /// Shows the stars earned in the level, one every half second, each with a hit; a second call
    /// starts the sequence over rather than running two.
    void OnAnimationFinished();

    /// Hides the stars and starts the sequence (this build has no opening animation to wait for).
    void OnEnable() override;

private:
    engine::Routine StarSequence(int earned);
    engine::RoutineHandle sequence_;
};

}  // namespace bobblimo
