// The bubbles that hang in the field and fall from it: tagged "Ball", or carrying their kind's own
// tag ("light", "cloud") in its place. The centre of a Round field ("centerball") is not one.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace bobblimo {

struct FieldBubbles {
    static constexpr std::array<std::string_view, 3> kTags{"Ball", "light", "cloud"};
    /// Whether the object's tag makes it a field bubble.
    [[nodiscard]] static bool Tagged(const engine::GameObject& obj);
    /// Every live field bubble, in the scene's order.
    [[nodiscard]] static std::vector<engine::GameObject*> All(const engine::Engine& engine);
};

}  // namespace bobblimo
