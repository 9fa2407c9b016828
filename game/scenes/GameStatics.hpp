// The game's values that outlive a scene (statics outside any object), put back to how a fresh
// process starts: one place for the simulator and every test fixture.
#pragma once

namespace bobblimo {

class GameStatics {
public:
    /// The level record, the settings, the profile, the play controller's score and colours, the
    /// slots' animation flag, the launcher queue, the aiming guide's waypoints and the boosts.
    static void Reset();
};

}  // namespace bobblimo
