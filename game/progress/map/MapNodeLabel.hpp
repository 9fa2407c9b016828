// The number over a level node: an interface text that follows the node as the map scrolls.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace bobblimo {

class MapNodeLabel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> node;
    engine::Ref<engine::Canvas> canvas;

    void LateUpdate() override;
};

}  // namespace bobblimo
