// The power-up routines of the game scene: area blast, growing leaves, the line and the water
// wave. Lives beside the play controller, so its routines end with the scene.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace bobblimo {

class Ball;
class Square;

class PowerupEffects final : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    static inline engine::Ref<PowerupEffects> Instance;

    /// The scene's effects runner, attached to the play controller's object on first use.
    /// Null without a play controller.
    static PowerupEffects* Of(engine::Engine& engine);

    /// Area blast around `thisBall` (radius 1: its cell and six neighbours; 2: one more ring).
    void DestroyAround(Ball& thisBall, int radius, Callback callback);
    /// The column of growing leaves above `thisBall` (or above the aimed-at bubble).
    void GrowEffectPub(Ball& thisBall, Callback callback);
    /// `ball` first, then every field bubble on the horizontal segment ±10 through it, from the left.
    [[nodiscard]] std::vector<Ball*> GetLine(Ball* ball) const;
    /// The line through `ball`: with `waterEffect` the water wave along its row, else the light
    /// bubble's line, destroyed as a group.
    void DestroyLine(Ball* ball, bool waterEffect, Callback callback);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine DestroyAroundCor(engine::Ref<Ball> thisBall, int radius, Callback callback);
    engine::Routine GrowEffect(engine::Ref<Ball> thisBall, Callback callback);
    engine::Routine DestroyGroup(std::vector<engine::Ref<Ball>> balls, bool byPower);
    engine::Routine LineCor(std::vector<engine::Ref<Ball>> line, Callback callback);
    engine::Routine WaterEffectCor(engine::Ref<Ball> ball, std::vector<engine::Ref<Square>> cells, Callback callback);

    /// One blast cell: a flame at the cell; its bubble hidden and listed.
    void Ignite(Square& cell, bool mark, std::vector<engine::Ref<Ball>>& balls,
                std::vector<engine::Ref<engine::GameObject>>& effects);
};

}  // namespace bobblimo
