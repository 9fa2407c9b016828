/*
 * At start, looks up the main camera's zoom in a list and takes the position stored with it;
 * without a camera or a match the object stays put.
 */
#include "game/presentation/ResolutionAdjuster.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"

namespace bobblimo {

void ResolutionAdjuster::Start() {
    const engine::Camera* camera = engine::Camera::main(engine());
    if (camera == nullptr) return;
    for (const RatioPosElement& e : ratioList) {
        // An exact float comparison, so a stored size must equal the camera's to the last bit. The
        // first match wins.
        if (e.cameraSize == camera->orthographicSize) {
            transform().SetPosition(e.pos);
            return;
        }
    }
}

}  // namespace bobblimo
