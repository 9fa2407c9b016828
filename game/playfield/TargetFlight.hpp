// A freed creature bubble's flight to the goal icon; it adds its goal unit while the goal is open.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace bobblimo {

class TargetFlight final : public engine::Behaviour {
public:
    static constexpr float kArrive = 0.5F;   // seconds to the icon
    static constexpr float kRemove = 0.6F;   // seconds until the bubble goes
    static constexpr float kDip = 1.0F;      // how far it first drops
    static constexpr float kTurnPerFrame = -10.0F;  // clockwise as the player sees it

    engine::Vec3 startPos{};
    engine::Vec3 destination{};
    /// It added its goal unit; the goal counter shows that unit once it has arrived.
    bool counted = false;
    [[nodiscard]] bool arrived() const { return arrived_; }

    void Awake() override;
    void Update() override;

private:
    void HoldBody();
    double startTime_ = 0.0;
    bool arrived_ = false;
};

}  // namespace bobblimo
