// Moves, rotates and scales objects over time with an ease; a tween dies with its object.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ease.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class GameObject;

struct TweenOptions {
    Ease ease = Ease::Linear;
    float delay = 0.0F;
    /// Move in the parent's space instead of world space.
    bool local = false;
    bool ignoreTimeScale = false;
    /// Called once when the tween completes (not when it is stopped or its object dies).
    std::function<void()> onComplete;
};

using TweenId = std::uint64_t;

/// One per engine; advanced once a frame after the routines.
class Tweens {
public:
    TweenId MoveTo(GameObject& target, Vec3 destination, float seconds, TweenOptions options = {});
    TweenId MoveBy(GameObject& target, Vec3 offset, float seconds, TweenOptions options = {});
    /// Rotates to a z angle in degrees (world, or local with options.local).
    TweenId RotateTo(GameObject& target, float degrees, float seconds, TweenOptions options = {});
    TweenId RotateBy(GameObject& target, float degrees, float seconds, TweenOptions options = {});
    TweenId ScaleTo(GameObject& target, Vec3 scale, float seconds, TweenOptions options = {});
    /// Calls `onUpdate` with the eased value from `from` to `to` every frame.
    TweenId ValueTo(GameObject& owner, float from, float to, float seconds, std::function<void(float)> onUpdate,
                    TweenOptions options = {});

    void Stop(TweenId id);
    /// Stops every tween on the object.
    void StopAll(const GameObject& target);
    [[nodiscard]] bool IsTweening(const GameObject& target) const;
    [[nodiscard]] std::size_t Count() const { return tweens_.size(); }

    /// Advances every tween; `dt` scaled, `unscaledDt` for tweens that ignore time scale.
    void Update(float dt, float unscaledDt);

private:
    enum class Kind : std::uint8_t { Move, Rotate, Scale, Value };
    struct Tween {
        TweenId id;
        Ref<GameObject> target;
        Kind kind;
        bool relative;  // the end is start + delta, fixed when the tween begins
        Vec3 delta;     // end value, or offset when relative
        float seconds;
        float elapsed = -1.0F;  // < 0 while the delay runs
        float delayLeft;
        Vec3 start{};
        float from = 0.0F;
        float to = 0.0F;
        std::function<void(float)> onUpdate;
        TweenOptions options;
        bool stopped = false;
    };
    TweenId Add(Tween t);
    void Begin(Tween& t) const;
    void Apply(Tween& t, float k) const;

    std::vector<Tween> tweens_;
    TweenId lastId_ = 0;
};

}  // namespace engine
