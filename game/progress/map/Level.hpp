// A simple level button for interface level lists: locked until reached, with its stars.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace bobblimo {

class Level : public engine::Behaviour {
public:
    int number = 1;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::GameObject> lockimage;

    /// Level 1 is always open; level n opens once level n - 1 has a stored best score.
    [[nodiscard]] bool IsOpen() const;
    /// The map's level choice for this button's level; false when it was ignored.
    bool StartLevel();

    void Start() override;
};

}  // namespace bobblimo
