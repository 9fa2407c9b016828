// Whether the teaching panels show: on for a player's window, off for the simulator and for
// scene tests that do not ask for them, so headless runs play exactly as before.
#pragma once

namespace engine {
class Engine;
}

namespace bobblimo {

class TeachingSwitch {
public:
    explicit TeachingSwitch(engine::Engine& /*engine*/) {}
    bool on = false;
};

}  // namespace bobblimo
