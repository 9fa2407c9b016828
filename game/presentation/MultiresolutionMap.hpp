// On the map: shows the tall-screen interface layout or the ordinary one.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class MultiresolutionMap final : public engine::Component {
public:
    float x = 0.0F;  // 800 at start; nothing reads it
    float y = 0.0F;  // 480 at start; nothing reads it
    engine::Ref<engine::GameObject> CanvasAll;
    engine::Ref<engine::GameObject> CanvasX;

    void Start() override;
};

}  // namespace bobblimo
