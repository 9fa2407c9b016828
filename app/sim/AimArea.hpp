// Where the simulated players aim: just inside the side walls, from above the guide's lowest line
// to below the top of the field.
#pragma once

namespace bobblimo::sim {

struct AimArea {
    static constexpr float kWallX = 3.3F;
    static constexpr float kLowY = -2.2F;
    static constexpr float kHighY = 3.5F;
};

}  // namespace bobblimo::sim
