// The lightning from a used lamp to the launcher: aims at the launcher and goes when it has played.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace bobblimo {

class LightContainerLamp final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> catapult;
    engine::Ref<engine::ParticleSystem> ps;

    void OnEnable() override;
    void Start() override;
    void Update() override;
};

}  // namespace bobblimo
