// The pause panel: hiding it lets the game go on after the short wait.
#pragma once

#include "engine/core/Behaviour.hpp"

namespace bobblimo {

class MenuPause : public engine::Behaviour {
public:
    void OnDisable() override;
};

}  // namespace bobblimo
