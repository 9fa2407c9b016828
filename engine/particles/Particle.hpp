// One live particle of a ParticleSystem, in world units (or emitter units when simulated locally).
#pragma once

#include <cstdint>

#include "engine/core/Math.hpp"

namespace engine {

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.0F;
    float lifetime = 1.0F;
    float startSize = 0.1F;
    float rotation = 0.0F;
    float rotationSpeed = 0.0F;
    /// The emitter's steps of motion applied so far (ParticleSystem moves particles when read).
    std::uint32_t movedTo = 0;

    /// 0 at birth, 1 at death.
    [[nodiscard]] float life() const { return lifetime > 0.0F ? age / lifetime : 1.0F; }
};

}  // namespace engine
