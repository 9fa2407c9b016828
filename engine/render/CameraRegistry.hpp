// The engine's list of cameras that are switched on, so finding the main camera needs no scan of every object.
#pragma once

#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class Camera;
class Engine;

/// Reach it with engine.Service<CameraRegistry>(). Cameras join when enabled and leave when
/// disabled or destroyed; Main() picks among them in the order their objects were made.
class CameraRegistry {
public:
    explicit CameraRegistry(Engine& engine);

    void Add(Camera& camera);
    void Remove(const Camera& camera);
    /// The first usable camera on an object tagged "MainCamera", else the first usable camera,
    /// else nullptr. Usable: enabled, on an active object, neither of them being destroyed.
    [[nodiscard]] Camera* Main();

private:
    /// Puts the cameras in the order of their objects in the engine, then of their components.
    void Order();
    [[nodiscard]] bool Usable(const Camera& camera);

    Engine* engine_;
    std::vector<Ref<Camera>> cameras_;
    bool ordered_ = true;
    std::vector<Camera*> onObject_;  // Usable's look at one object's cameras
};

}  // namespace engine
