// Stacks the lamps a level shows in a column at the left edge, from the bottom up, clear of the
// pots and the launcher's next-bubble slot (the boost buttons stand the same way on the right).
#pragma once

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace bobblimo {

class Lamp;

class LampColumn final : public engine::Behaviour {
public:
    /// Reference pixels from the bottom centre of the lowest lamp, and the step between lamps.
    static constexpr engine::Vec2 kLowest{-465.0F, 420.0F};
    static constexpr float kStep = 140.0F;

    /// In order from the bottom: fire, leaf, water, triple.
    std::vector<engine::Ref<Lamp>> lamps;

    /// Where the `slot`th shown lamp stands.
    [[nodiscard]] static engine::Vec2 Slot(int slot) { return {kLowest.x, kLowest.y + kStep * static_cast<float>(slot)}; }

    void LateUpdate() override;
};

}  // namespace bobblimo
