// Where the map's level nodes stand: a path that winds up through worlds of twenty levels each,
// with a little climb between two worlds where the next one's sign stands.
#pragma once

#include "engine/core/Math.hpp"

namespace bobblimo {

class MapPath {
public:
    static constexpr int kLevelsPerWorld = 20;
    static constexpr float kNodeSpacing = 1.6F;
    static constexpr float kPathSwing = 1.8F;
    static constexpr float kFirstNodeY = -3.0F;
    /// The extra climb from a world's last node to the next world's first.
    static constexpr float kWorldGap = 2.4F;

    struct Span {
        float bottom;
        float top;
    };

    /// The world of a level, from 0 (levels 1–20).
    [[nodiscard]] static int WorldOf(int number);
    /// How many worlds `levelCount` levels fill (the last one may be partly filled).
    [[nodiscard]] static int WorldCount(int levelCount);
    [[nodiscard]] static engine::Vec3 NodePosition(int number);
    /// A point on the path `t` of the way from node `number` to the next (0 ≤ t ≤ 1).
    [[nodiscard]] static engine::Vec3 Between(int number, float t);
    /// The stretch of the map that world `world` covers; the first and last reach `margin` beyond
    /// their end nodes, so the view never runs off the painted worlds.
    [[nodiscard]] static Span WorldSpan(int world, int levelCount, float margin);
    /// Where the sign of world `world` (from 1) stands: in the climb from the world below.
    [[nodiscard]] static engine::Vec3 GatePosition(int world);
};

}  // namespace bobblimo
