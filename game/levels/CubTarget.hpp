// The progress record used by the Top and RescuePets goals.
#pragma once

#include "game/levels/Target.hpp"

namespace bobblimo {

class CubTarget : public Target {
public:
    [[nodiscard]] bool CheckTargetComplete() const override { return target_count >= total_target_count; }
};

}  // namespace bobblimo
