// The field's cells and bubbles agree: every settled bubble's cell holds it, no two share a cell.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace bobblimo::sim {

class FieldCheck {
public:
    /// Empty when the field is consistent, else a line naming the first bubble out of step.
    [[nodiscard]] static std::string Fault(const engine::Engine& engine);
};

}  // namespace bobblimo::sim
