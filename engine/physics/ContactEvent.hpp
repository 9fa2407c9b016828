// A contact that began or ended, as recorded during the step for dispatch after it.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/ContactPoint2D.hpp"

namespace engine {

class Collider2D;

struct ContactEvent {
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    Kind kind = Kind::Enter;
    bool trigger = false;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    Vec2 velocityA{};
    Vec2 velocityB{};
    /// Normals point from a to b. A manifold has two points at most: kept inline, as a step
    /// describes every touching pair.
    static constexpr int kMaxPoints = 2;
    std::array<ContactPoint2D, kMaxPoints> points{};
    int pointCount = 0;
};

}  // namespace engine
