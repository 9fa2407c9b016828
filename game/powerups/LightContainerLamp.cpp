#include "game/powerups/LightContainerLamp.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/particles/ParticleSystem.hpp"

namespace bobblimo {

void LightContainerLamp::Start() {
    catapult = engine().Find("boxCatapult");
    ps = gameObject().GetComponent<engine::ParticleSystem>();
}

void LightContainerLamp::OnEnable() {
    // Shown again for every lamp use: play from the start.
    if (!ps) ps = gameObject().GetComponent<engine::ParticleSystem>();
    if (ps) ps->Play();
}

void LightContainerLamp::Update() {
    if (catapult) {
        // Forward is the object's x axis in the plane; up stays toward the viewer.
        const engine::Vec2 to = (catapult->transform().position() - transform().position()).xy();
        if (to.Length() > 0.0F) transform().SetRotation(std::atan2(to.y, to.x) * engine::math::kRadToDeg);
    }
    if (ps && !ps->isPlaying()) gameObject().SetActive(false);
}

}  // namespace bobblimo
