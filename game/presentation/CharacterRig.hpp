// Puts the launcher character together on an object: its picture, animator, clips and CharAnim.
#pragma once

#include <memory>

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace bobblimo {

class CharAnim;

/// States "Idle" (default, loops, the overridable slot), "Throw" (back to "Idle" at its end),
/// "Win" and "Lose" (from any state on their triggers; "Lose" returns to "Idle" when the bool
/// "Idle" is true again). The clips only scale and turn the object, so its position stays the
/// builder's.
class CharacterRig {
public:
    static constexpr int kSortingOrder = 5;

    /// The controller over the game's character pictures.
    [[nodiscard]] static std::shared_ptr<const engine::AnimatorController> Controller();
    /// Adds the picture, the animator and a CharAnim with its seven held-bubble clips.
    static CharAnim& Attach(engine::GameObject& character);
};

}  // namespace bobblimo
