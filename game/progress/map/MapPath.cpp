/*
 * Computes the map's layout purely from level and world numbers, with no stored state. Height
 * grows by a fixed step per level plus a gap per world, while a sine of the level sets the
 * sideways swing.
 */
#include "game/progress/map/MapPath.hpp"

#include <algorithm>
#include <cmath>

namespace bobblimo {

namespace {

/// Each world winds with a phase of its own, so the worlds do not repeat one shape.
float SwingX(int world, float step) {
    // At 0.9 radians per level a full swing takes about seven levels.
    return MapPath::kPathSwing * std::sin(step * 0.9F + 1.3F * static_cast<float>(world));
}

}  // namespace

int MapPath::WorldOf(int number) { return std::max(number - 1, 0) / kLevelsPerWorld; }

int MapPath::WorldCount(int levelCount) { return levelCount <= 0 ? 0 : (levelCount - 1) / kLevelsPerWorld + 1; }

engine::Vec3 MapPath::NodePosition(int number) {
    const int world = WorldOf(number);
    const float step = static_cast<float>(std::max(number - 1, 0));
    // Level 20 stands at -3 + 19 * 1.6 = 27.4 and level 21 at -3 + 32 + 2.4 = 31.4.
    return {SwingX(world, step), kFirstNodeY + step * kNodeSpacing + static_cast<float>(world) * kWorldGap, 0.0F};
}

engine::Vec3 MapPath::Between(int number, float t) {
    const engine::Vec3 a = NodePosition(number);
    const engine::Vec3 b = NodePosition(number + 1);
    // The phase changes between worlds, so one sine curve would not meet both nodes.
    if (WorldOf(number) != WorldOf(number + 1)) return engine::Vec3::Lerp(a, b, t);  // the climb to the next world
    const float step = static_cast<float>(number - 1) + t;
    return {SwingX(WorldOf(number), step), a.y + (b.y - a.y) * t, 0.0F};
}

MapPath::Span MapPath::WorldSpan(int world, int levelCount, float margin) {
    const int worlds = WorldCount(levelCount);
    const int first = world * kLevelsPerWorld + 1;
    // The inner max keeps the last level from falling below the first when the world lies beyond
    // the level count.
    const int last = std::min((world + 1) * kLevelsPerWorld, std::max(levelCount, first));
    Span s{};
    // Neighbouring worlds share the midpoint between their end nodes, so the spans meet without a
    // gap: worlds 0 and 1 meet at 29.4.
    s.bottom = world == 0 ? NodePosition(first).y - margin : 0.5F * (NodePosition(first - 1).y + NodePosition(first).y);
    s.top = world + 1 >= worlds ? NodePosition(last).y + margin : 0.5F * (NodePosition(last).y + NodePosition(last + 1).y);
    return s;
}

engine::Vec3 MapPath::GatePosition(int world) {
    // Worlds count from 1 here but from 0 in WorldOf, so world 2 starts at level 21.
    const int first = (world - 1) * kLevelsPerWorld + 1;
    if (world <= 1) return NodePosition(1) + engine::Vec3{0.0F, -1.3F, 0.0F};
    const engine::Vec3 mid = engine::Vec3::Lerp(NodePosition(first - 1), NodePosition(first), 0.5F);
    // Beside the climb, on the side away from the path.
    return {mid.x > 0.0F ? mid.x - 1.9F : mid.x + 1.9F, mid.y, 0.0F};
}

}  // namespace bobblimo
