// The physics layers of the playfield, in one place for the scene builder and the bubbles.
#pragma once

namespace bobblimo {

struct FieldLayers {
    static constexpr int kBorder = 8;    // side walls and the top border
    static constexpr int kBall = 9;      // settled bubbles ("Ball")
    static constexpr int kMesh = 10;     // grid cells ("Mesh")
    static constexpr int kFalling = 13;  // bubbles dropping into the pots
    static constexpr int kNewBall = 17;  // bubbles in the launcher and in flight ("NewBall")

    /// The query mask of one layer (the physics queries take masks as int).
    static constexpr int Mask(int layer) { return 1 << layer; }
};

}  // namespace bobblimo
