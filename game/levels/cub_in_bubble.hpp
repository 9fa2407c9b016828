// A creature waiting in its bubble: now and then it plays its idle animation.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"

namespace bobblimo {

class cub_in_bubble final : public engine::Behaviour {
public:
    /// The animator's last trigger.
    std::string anim;
    int idles = 0;

    void Start() override;

private:
    engine::Routine Idle();
};

}  // namespace bobblimo
