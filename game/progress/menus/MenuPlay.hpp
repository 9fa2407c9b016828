// The pre-level panel: the chosen level's number, goal, moves, best score and best stars; hiding
// it returns to the map phase.
#pragma once

#include <array>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace bobblimo {

class MenuPlay : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::GameObject>, 3> stars{};
    engine::Ref<engine::GameObject> score;
    // What the level asks for, read from the level just picked (the map reads its goal and moves).
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> goal;
    engine::Ref<engine::UIImage> goalIcon;
    engine::Ref<engine::Text> moves;

    /// Shows as many stars as "OpenLevel" has stored, from the first, and the best score.
    void ShowStars();
    /// The level number, the goal in words with its picture, and the moves.
    void ShowLevel();

    /// Hides the stars, then shows the stored ones (this build has no opening animation to wait for).
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace bobblimo
