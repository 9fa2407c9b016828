// Scenes by name: builder functions registered up front, loaded at the end of a frame.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine) : engine_(&engine), active_(engine, "") {}

    void Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
    [[nodiscard]] bool Has(const std::string& name) const { return builders_.count(name) != 0; }
    /// Asks for `name` to load at the end of this frame (the last request of a frame wins).
    /// Returns false, and logs, for a name nobody registered.
    bool LoadScene(const std::string& name);
    [[nodiscard]] const Scene& activeScene() const { return active_; }
    [[nodiscard]] const std::string& activeSceneName() const { return active_.name(); }
    [[nodiscard]] bool loadPending() const { return pending_.has_value(); }

    /// Raised with the scene's name once its builder has run.
    Event<const std::string&> sceneLoaded;

private:
    friend class Engine;
    /// Run by the engine at the end of the frame: destroys the old scene's objects, builds the new.
    void ApplyPendingLoad();

    Engine* engine_;
    Scene active_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::optional<std::string> pending_;
};

}  // namespace engine
