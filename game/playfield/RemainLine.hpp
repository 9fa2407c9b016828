// The straight line across the top of the screen, put at the height that suits the camera.
#pragma once

#include <array>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace bobblimo {

class RemainLine final : public engine::Behaviour {
public:
    /// The line's two end points, x -8 and x 8 at the object's height once it has started.
    std::array<engine::Vec3, 2> points{};

    void Start() override;
};

}  // namespace bobblimo
