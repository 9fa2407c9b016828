// A freed creature: it floats down on its parachute to a random spot on the ground and stays there.
#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace bobblimo {

class Cub final : public engine::Behaviour {
public:
    /// Seconds from the bubble to the ground; nothing else sets it.
    static constexpr float kDescentSeconds = 2.0F;

    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::GameObject> parachute;
    /// The animator's last trigger.
    std::string anim;
    std::array<engine::Vec3, 2> randomPos{};
    engine::Vec3 targetPos{};
    float speed = kDescentSeconds;
    bool landed = false;

    /// The drawing order of a creature landing at `p`: lower and further right draws in front.
    [[nodiscard]] static int SortingOrderFor(engine::Vec3 p);

    void Start() override;
    void FixedUpdate() override;

private:
    void Land();
    engine::Vec3 startPos_{};
    double startTime_ = 0.0;
};

}  // namespace bobblimo
