// "Hello, Ann!": greets the signed-in player by first name once the name is known.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Routine.hpp"

namespace bobblimo {

/// Needs a Text on its object.
class Greetings : public engine::Behaviour {
public:
    void OnEnable() override;

private:
    engine::Routine WaitForName();
};

}  // namespace bobblimo
