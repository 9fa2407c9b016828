// The HUD sentence that says what the level asks for.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "game/levels/TargetType.hpp"

namespace engine {
class Text;
}

namespace bobblimo {

class LevelType final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;

    [[nodiscard]] static std::string_view Sentence(TargetType goal);

    void Start() override;
    void Update() override;
};

}  // namespace bobblimo
