// The creature flights of the level, so the goal counter need not search the scene every frame.
#pragma once

#include <vector>

#include "engine/core/Object.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

class TargetFlight;

class TargetFlights {
public:
    explicit TargetFlights(engine::Engine& /*engine*/) {}

    /// Every flight joins when it wakes; a flight leaves once it is destroyed.
    void Add(TargetFlight& flight);
    /// Flights on objects in play that added their goal unit and have not reached the icon yet.
    [[nodiscard]] int CountedInAir();

private:
    std::vector<engine::Ref<TargetFlight>> flights_;
};

}  // namespace bobblimo
