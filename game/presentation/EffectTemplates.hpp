// The game's particle effects, registered as object templates by name.
#pragma once

#include "game/playfield/PowerupTemplates.hpp"

namespace engine {
class Engine;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace bobblimo {

class EffectTemplates {
public:
    static constexpr const char* kBubbleExplosion = "Particles/BubbleExplosion";
    static constexpr const char* kFireworkBlue = "Particles/FireworkBlue";
    static constexpr const char* kSplash = "Particles/Splash";
    static constexpr const char* kFireBlast = PowerupTemplates::kFireEffect;
    static constexpr const char* kLeaves = "Particles/Leaves";
    static constexpr const char* kWater = "Particles/Water";
    static constexpr const char* kRainbow = PowerupTemplates::kRainbow;
    static constexpr const char* kFire = "Particles/Fire";
    /// The leaf effect's animator raises this at the end of its growth.
    static constexpr const char* kLeafFinishedEvent = "OnFinishedAnimation";

    /// Registers every effect above (replacing earlier factories of the same names).
    static void Register(engine::Engine& engine);
    /// The falling leaves of the growth effect, for any leaf template (stays until its object goes).
    static engine::ParticleSystem& AddLeafParticles(engine::GameObject& object);
    /// The spray of the water wave, for any water template (stays until its object goes).
    static engine::ParticleSystem& AddWaterParticles(engine::GameObject& object);
    /// Turns `object` into the looping flame shown while the combo runs high.
    static engine::ParticleSystem& AddComboFire(engine::GameObject& object);
};

/// Same as EffectTemplates::Register.
void RegisterEffectTemplates(engine::Engine& engine);

}  // namespace bobblimo
