// Whether the aiming guide places its dots and its landing ghost. The simulator, which draws
// nothing, turns it off; what the guide predicts (the bubble on the line, the wall point, the
// top-border cell) is worked out either way, since the shot is steered by it.
#pragma once

namespace engine {
class Engine;
}

namespace bobblimo {

class GuideDisplay {
public:
    explicit GuideDisplay(engine::Engine& /*engine*/) {}
    bool shown = true;
};

}  // namespace bobblimo
