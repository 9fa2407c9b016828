// The target star of a Top level: counts one goal unit, and while playing flies to the goal counter.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace bobblimo {

/// Sits on a child of the star; the star (its parent) is what moves.
class SmoothMove final : public engine::Behaviour {
public:
    static constexpr float kArrive = 0.5F;
    static constexpr float kDip = 4.0F;

    engine::Vec3 targetPos{};
    /// Set once the star is under way (only when the phase was Playing at start).
    bool flying = false;

    void Start() override;
    void Update() override;

private:
    [[nodiscard]] engine::GameObject& Star() const;
    engine::Vec3 startPos_{};
    double startTime_ = 0.0;
    float speed_ = 0.5F;
};

}  // namespace bobblimo
