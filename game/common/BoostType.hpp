// A boost the player buys with gems, stored as a 32-bit integer.
#pragma once

#include <cstdint>

namespace bobblimo {

enum class BoostType : std::int32_t {
    ExtraSwitchBallsBoost = 0,  // a third bubble waits in "boxFirst"
    ColorBallBoost = 1,         // the launcher bubble matches any colour
    AimBoost = 2,               // the long aiming line and the launcher glow
};

}  // namespace bobblimo
