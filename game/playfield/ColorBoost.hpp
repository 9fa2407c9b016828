// Applies a bought boost to one bubble: the colour boost makes it match any colour.
#pragma once

#include <string>
#include <vector>

#include "game/common/BoostType.hpp"

namespace bobblimo {

class Ball;

class ColorBoost {
public:
    /// The colour bubble's picture when the bubble brings none of its own.
    static constexpr const char* kDefaultPicture = "ball_rainbow";

    /// Ball.SetBoost: tags the bubble "Ball"; for ColorBallBoost it gets the "Particles/Rainbow"
    /// effect at local (0, 0, -10), `colorBoost`, the first of `boosts` as its picture and half scale.
    static void SetBoost(Ball& ball, BoostType type, const std::vector<std::string>& boosts = {kDefaultPicture});
};

}  // namespace bobblimo
