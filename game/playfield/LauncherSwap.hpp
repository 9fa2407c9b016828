// The free launcher swap: the launcher bubble and the next one change places.
#pragma once

namespace bobblimo {

class mainscript;

class LauncherSwap {
public:
    static constexpr float kSeconds = 0.3F;

    /// mainscript.ChangeBoost. Refused while the launcher bubble carries a power-up or a bubble
    /// is moving into the launcher; true when the swap started.
    static bool ChangeBoost(mainscript& controller);
};

}  // namespace bobblimo
