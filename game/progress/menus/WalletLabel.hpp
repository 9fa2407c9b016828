// A counter label of the player's lives or gems, kept current every frame.
#pragma once

#include "engine/core/Behaviour.hpp"

namespace bobblimo {

class WalletLabel : public engine::Behaviour {
public:
    enum class Kind { Lifes, Gems };
    Kind kind = Kind::Lifes;

    void Update() override;
};

}  // namespace bobblimo
