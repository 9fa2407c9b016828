#include "engine/render/Camera.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/CameraRegistry.hpp"

namespace engine {

Vec2 Camera::screenSize() const { return engine().screenSize(); }

float Camera::aspect() const {
    const Vec2 s = screenSize();
    return s.y > 0.0F ? s.x / s.y : 1.0F;
}

float Camera::pixelsPerUnit() const {
    const float h = screenSize().y;
    // A zero or negative size would make every conversion blow up; treat it as one unit per pixel.
    if (!(orthographicSize > 0.0F) || !(h > 0.0F)) return 1.0F;
    return h / (2.0F * orthographicSize);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 cam = transform().position();
    const Vec2 half = screenSize() * 0.5F;
    const float ppu = pixelsPerUnit();
    return {cam.x + (screen.x - half.x) / ppu, cam.y + (screen.y - half.y) / ppu, cam.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 cam = transform().position();
    const Vec2 half = screenSize() * 0.5F;
    const float ppu = pixelsPerUnit();
    return {half.x + (world.x - cam.x) * ppu, half.y + (world.y - cam.y) * ppu, world.z - cam.z};
}

Rect Camera::viewRect() const {
    const Vec3 cam = transform().position();
    const float ppu = pixelsPerUnit();
    const Vec2 size = screenSize() / ppu;
    return Rect::FromCenter(cam.xy(), size);
}

// The engine keeps the switched-on cameras, so this runs every frame without a scan of the scene.
Camera* Camera::main(Engine& engine) { return engine.Service<CameraRegistry>().Main(); }

void Camera::OnEnable() { engine().Service<CameraRegistry>().Add(*this); }

void Camera::OnDisable() { engine().Service<CameraRegistry>().Remove(*this); }

void Camera::OnDestroy() { engine().Service<CameraRegistry>().Remove(*this); }

}  // namespace engine
