// The power-up side of a bubble: giving it a power, running the power once, and letting the
// power-up bubbles next to a settled shot go off. Ball's own calls forward here.
#pragma once

#include <functional>

#include "game/common/Powerups.hpp"

namespace bobblimo {

class Ball;
class Square;
class mainscript;

class PowerUp {
public:
    using Callback = std::function<void()>;

    /// Gives `ball` the power: its kind becomes the first Extra kind of the item table with that
    /// power (none such: the kind stays), and its decoration is added.
    static void SetPower(Ball& ball, Powerups value);
    /// The play controller's SetPower: the power goes to the bubble in "boxCatapult".
    static void SetLauncherPower(const mainscript& controller, Powerups value);

    /// Runs the bubble's power once; `callback` when it has finished, or at once when nothing
    /// runs (already executed, no cell, no power).
    static void ExecutePowerup(Ball& ball, Callback callback);
    /// The bubble's own power, then (for a Simple bubble) every power-up bubble linked next to
    /// it; `callback` once per neighbour that went off, or once when none did.
    static void ExecutPowerupsAround(Ball& ball, Callback callback);

    /// The cell whose bubble starts a water wave fired by `ball`.
    [[nodiscard]] static Square* WaterStartCell(const Ball& ball);
};

}  // namespace bobblimo
