// The flame decoration of a flying power-up bubble: it trails behind the bubble's motion.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Rigidbody2D;
}

namespace bobblimo {

class Ball;

/// Sits two levels below its bubble (a child of the bubble's decoration).
class fire final : public engine::Behaviour {
public:
    engine::Ref<Ball> ball;
    engine::Ref<engine::Rigidbody2D> rb;

    void Start() override;
    void Update() override;
};

}  // namespace bobblimo
