// The HUD picture of the level's goal.
#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.hpp"

namespace bobblimo {

class TargetIcon final : public engine::Behaviour {
public:
    /// Pictures by goal: 0 Top, 1 Round, 2 RescuePets.
    std::array<std::string, 3> targets{};

    void OnEnable() override;
    /// Looks again once the level has loaded: the HUD is built, and first enabled, before that.
    void Start() override;
};

}  // namespace bobblimo
