// The scene object "Music": its audio source plays the background loop for as long as the scene runs.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace bobblimo {

class SceneMusic {
public:
    /// Made before the profile, which sets its volume from the stored "Music" when it wakes.
    static engine::GameObject& Add(const engine::Scene& scene);
};

}  // namespace bobblimo
