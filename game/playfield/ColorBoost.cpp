/*
 * Tags the bubble for any boost type, then goes on only for ColorBallBoost. The rainbow effect is
 * optional: `colorBoost`, the flag Ball's colour match reads, is set even when no effect could be
 * made.
 */
#include "game/playfield/ColorBoost.hpp"

#include "engine/core/Engine.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/PowerupTemplates.hpp"

namespace bobblimo {

void ColorBoost::SetBoost(Ball& ball, BoostType type, const std::vector<std::string>& boosts) {
    ball.gameObject().SetTag("Ball");
    if (type != BoostType::ColorBallBoost) return;
    engine::Engine& engine = ball.engine();
    if (engine::GameObject* rainbow = engine.Instantiate(PowerupTemplates::kRainbow)) {
        rainbow->transform().SetParent(&ball.transform(), false);
        rainbow->transform().SetLocalPosition({0.0F, 0.0F, -10.0F});
    }
    ball.colorBoost = true;
    if (!boosts.empty())
        if (engine::SpriteRenderer* picture = ball.sprite()) picture->sprite = boosts.front();
    ball.transform().SetLocalScale({0.5F, 0.5F, 0.5F});
}

}  // namespace bobblimo
