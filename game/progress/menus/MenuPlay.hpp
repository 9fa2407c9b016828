// The pre-level panel: the chosen level's best stars; hiding it returns to the map phase.
#pragma once

#include <array>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class MenuPlay : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::GameObject>, 3> stars{};
    engine::Ref<engine::GameObject> score;

    /// Shows as many stars as "OpenLevel" has stored, from the first.
    void ShowStars();

    /// Hides the stars, then shows the stored ones (this build has no opening animation to wait for).
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace bobblimo
