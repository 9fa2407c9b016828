// The player's bought boosts for the coming shots: process-wide flags, off at start.
#pragma once

namespace bobblimo {

class BoostVariables {
public:
    static inline bool AimBoost = false;
    static inline bool ExtraSwitchBallsBoost = false;

    static void ResetBoosts() {
        AimBoost = false;
        ExtraSwitchBallsBoost = false;
    }
};

}  // namespace bobblimo
