// One stored position of an object for one camera zoom.
#pragma once

#include "engine/core/Math.hpp"

namespace bobblimo {

struct RatioPosElement {
    float cameraSize = 0.0F;
    engine::Vec3 pos;
};

}  // namespace bobblimo
