// Lays out the game scene's HUD and level-end banners, the goal templates and the pots' scoring.
#pragma once

#include <array>

namespace engine {
class Scene;
}

namespace bobblimo {

class HudBuilder {
public:
    /// Run by the game scene's builder after its templates and pots exist: adds "Canvas" with
    /// "LevelCleared", "OutOfMoves", "PreTutorial", "Target_Icon", the counters and the score bar
    /// with "Star1" and "Star2"; registers "Prefabs/TargetStar", "Prefabs/Cub" and the fireworks;
    /// gives the objects "Pot1".."Pot4" their scoring. A second call does nothing.
    static void Build(engine::Scene& scene);

    static constexpr float kBarWidth = 600.0F;
    /// Points each pot gives, left to right.
    static constexpr std::array<int, 4> kPotScores{10, 20, 20, 10};
};

}  // namespace bobblimo
