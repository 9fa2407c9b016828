// In the game scene: on a tall screen, moves the field and the pots and switches to the tall layouts.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class MultiresolutionObject final : public engine::Component {
public:
    static constexpr engine::Vec3 kTallPotPosition{-108.9F, -290.0F, -740.7533F};
    static constexpr engine::Vec3 kTallMeshesPosition{-0.12F, 0.38F, 0.0F};

    engine::Ref<engine::GameObject> Meshes;
    engine::Ref<engine::GameObject> Pot;
    float x = 0.0F;  // 800 at start; nothing reads it
    float y = 0.0F;  // 480 at start; nothing reads it
    engine::Ref<engine::GameObject> render;
    engine::Ref<engine::GameObject> CanvasPotsAll;
    engine::Ref<engine::GameObject> CanvasPotsX;
    engine::Ref<engine::GameObject> CupsAll;
    engine::Ref<engine::GameObject> CupsX;
    engine::Ref<engine::GameObject> CanvasAll;
    engine::Ref<engine::GameObject> CanvasX;

    void Start() override;
};

}  // namespace bobblimo
