// The progress record of a level goal: units reached so far and units required.
#pragma once

#include "game/levels/ITargetCheck.hpp"

namespace bobblimo {

class Target : public ITargetCheck {
public:
    int target_count = 0;
    int total_target_count = 0;

    virtual void AddTargetCount(int inc) { target_count += inc; }
    virtual void subtracTargetCount(int inc) { target_count -= inc; }
    /// Complete once the count reaches the total; the count may pass it.
    [[nodiscard]] bool CheckTargetComplete() const override { return target_count >= total_target_count; }
};

}  // namespace bobblimo
