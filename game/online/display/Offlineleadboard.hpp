// The player's own best score of the chosen level, on a level menu, for a player who is not signed in.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Text;
}

namespace bobblimo {

/// `label` defaults to the text of the child "Slot", grandchild "Score".
class Offlineleadboard : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace bobblimo
