// Moves its object to the position stored for the main camera's current zoom, if there is one.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "game/presentation/RatioPosElement.hpp"

namespace bobblimo {

class ResolutionAdjuster final : public engine::Component {
public:
    std::vector<RatioPosElement> ratioList;

    void Start() override;
};

}  // namespace bobblimo
