// Places the lamps a level shows at fixed points of the field's world, in the lower left corner:
// below the lowest aim (a press there never aims, so no shot is lost to a lamp), above the pots and
// left of the launcher's slots, on every screen shape.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace bobblimo {

class Lamp;

class LampColumn final : public engine::Behaviour {
public:
    /// World points of the lamps' middles, filled in this order: two columns of two, the lower
    /// left first.
    static constexpr std::array<engine::Vec2, 4> kSlots{{{-3.25F, -4.15F}, {-3.25F, -3.2F}, {-2.3F, -4.15F}, {-2.3F, -3.2F}}};

    /// In the order they take the slots: fire, leaf, water, triple.
    std::vector<engine::Ref<Lamp>> lamps;

    void LateUpdate() override;
};

}  // namespace bobblimo
