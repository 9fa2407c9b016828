// Object templates by name ("Prefabs/TargetStar"): factories that build a fresh copy in a scene.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GameObject;
class Scene;

class Templates {
public:
    /// Builds one copy of the template in the scene and returns its root object.
    using Factory = std::function<GameObject&(Scene&)>;

    /// Registering a name again replaces its factory (scene builders register on every load).
    void Register(std::string_view name, Factory factory);
    [[nodiscard]] bool Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    /// The new copy's root, or nullptr (logged) when no template has that name.
    GameObject* Instantiate(std::string_view name, Scene& scene) const;
    void Clear() { factories_.clear(); }

private:
    // Looked up for every copy made (each cell of the field): a hash, not a walk of compares.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Factory, NameHash, std::equal_to<>> factories_;
};

}  // namespace engine
