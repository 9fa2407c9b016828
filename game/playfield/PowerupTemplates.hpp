// The templates of the power-up effects. The flame and the rainbow are the effect templates' own
// (EffectTemplates); the names are here for the power-ups that show them.
#pragma once

#include <string>

namespace engine {
class Templates;
}

namespace bobblimo {

class PowerupTemplates {
public:
    static constexpr const char* kFireEffect = "Particles/FireEffect";
    static constexpr const char* kLeafEffect = "Effects/Leaf";
    static constexpr const char* kWaterEffect = "Effects/Water";
    static constexpr const char* kRainbow = "Particles/Rainbow";
    static constexpr const char* kLightning = "Effects/Lightning";

    /// Registers the leaf, the water wave and the lightning (GameInstall does, once).
    static void Register(engine::Templates& templates);
    /// The decoration of the FIRE bubble kind (`prefab`): its picture with a trailing flame.
    static void RegisterFireDecoration(engine::Templates& templates, const std::string& prefab);
};

}  // namespace bobblimo
