/*
 * Lists the creature flights by handle and counts those whose goal unit is booked but not yet
 * shown.
 */
#include "game/playfield/TargetFlights.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "game/playfield/TargetFlight.hpp"

namespace bobblimo {

void TargetFlights::Add(TargetFlight& flight) { flights_.emplace_back(flight); }

int TargetFlights::CountedInAir() {
    // Dead handles go first, because the count below uses each handle without testing it.
    std::erase_if(flights_, [](const engine::Ref<TargetFlight>& f) { return !f; });
    return static_cast<int>(std::count_if(flights_.begin(), flights_.end(), [](const engine::Ref<TargetFlight>& f) {
        const engine::GameObject& o = f->gameObject();
        return o.activeInHierarchy() && !o.destroyPending() && f->counted && !f->arrived();
    }));
}

}  // namespace bobblimo
