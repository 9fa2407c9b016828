// Reads and writes the interface text carried by a panel object (on it or its first text below it).
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace bobblimo {

class PanelText {
public:
    /// The text, or "" when the object carries none.
    [[nodiscard]] static std::string Get(const engine::GameObject& object);
    /// Does nothing when the object carries no text.
    static void Set(engine::GameObject* object, const std::string& value);
};

}  // namespace bobblimo
