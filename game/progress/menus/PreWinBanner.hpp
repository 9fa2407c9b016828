// The banner before the win panel: its end opens the win menu.
#pragma once

#include "engine/core/Behaviour.hpp"

namespace bobblimo {

class PreWinBanner : public engine::Behaviour {
public:
    void Stop();
};

}  // namespace bobblimo
