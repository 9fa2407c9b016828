// Turns the rounded field of a Round level a little toward where each shot lands, about its
// centre bubble.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace bobblimo {

class LockLevelRounded final : public engine::Behaviour {
public:
    static inline engine::Ref<LockLevelRounded> Instance;

    /// The z angle (degrees) the field turns toward; it starts unturned.
    float newRot = 0.0F;
    bool addForce = false;

    /// Sets a new goal: a quarter of the angle between launcher-to-bubble and centre-to-bubble,
    /// clockwise for a bubble left of the centre. `_dir` is not used.
    void Rotate(engine::Vec2 _dir, engine::Vec3 _ballPos);
    /// Where the field turns about, in the world: its centre bubble ("centerball"), or the
    /// field's own origin while it has none.
    [[nodiscard]] engine::Vec3 Pivot();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vec3 pivotLocal_{};  // the centre bubble's place in the field's own frame
    bool pivotKnown_ = false;
};

}  // namespace bobblimo
