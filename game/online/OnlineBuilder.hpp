// Puts the online side into a scene: the reply delivery, the hub and the social client, each once
// per run (a later copy removes itself). Without a server address it adds nothing.
#pragma once

namespace engine {
class Scene;
}

namespace bobblimo {

class OnlineBuilder {
public:
    /// Called by both scene builders before anything else of theirs, so the replies of a frame
    /// arrive before the scene's own components run.
    static void Build(const engine::Scene& scene);
};

}  // namespace bobblimo
