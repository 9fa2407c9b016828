/*
 * Moves the object at start to y 5.8 or 6.7 when the camera's orthographic size is exactly 5 or 6,
 * then spans the end points at whatever height results.
 */
#include "game/playfield/RemainLine.hpp"

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"

namespace bobblimo {

void RemainLine::Start() {
    if (const engine::Camera* camera = engine::Camera::main(engine())) {
        if (camera->orthographicSize == 5.0F)
            transform().SetPosition({0.0F, 5.8F, 0.0F});
        else if (camera->orthographicSize == 6.0F)
            transform().SetPosition({0.0F, 6.7F, 0.0F});
    }
    const float y = transform().position().y;
    points = {engine::Vec3{-8.0F, y, 0.0F}, engine::Vec3{8.0F, y, 0.0F}};
}

}  // namespace bobblimo
