// The scene being built or played: its name, and where its objects are created.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Engine;
class GameObject;
class Transform;

/// Objects created through a scene die when another scene loads, unless marked to survive.
class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] Engine& engine() const { return *engine_; }
    GameObject& CreateObject(std::string name, Transform* parent = nullptr) const;

private:
    Engine* engine_;
    std::string name_;
};

}  // namespace engine
