#include "engine/core/SceneManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/FreedMemory.hpp"

namespace engine {

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Current().Error("Scene '" + name + "' is not registered");
        return false;
    }
    pending_ = name;
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) return;
    const std::string name = *pending_;
    pending_.reset();
    engine_->DestroyAllExceptPersistent();
    active_ = Scene(*engine_, name);
    // Copy: a builder may register more scenes while it runs.
    const Builder builder = builders_.at(name);
    builder(active_);
    sceneLoaded.Raise(name);
    // The scene gone and the start-up bakes' canvases are freed by now.
    ReturnFreedMemory();
}

}  // namespace engine
