// Drives the launcher character from the game's events: what it holds, throwing, winning, losing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/levels/GameState.hpp"

namespace engine {
class AnimationClip;
class Animator;
class AnimatorOverrideController;
}  // namespace engine

namespace bobblimo {

class CharAnim final : public engine::Behaviour {
public:
    /// The slot of the animator that says what the character holds.
    static constexpr const char* kIdleSlot = "Idle";
    /// Entry 6 of weaponAnimationClip: empty hands.
    static constexpr std::size_t kEmptyHands = 6;

    /// 0 RED, 1 YELLOW, 2 GREEN, 3 BLUE, 4 VIOLET, 5 ORANGE, 6 empty hands.
    std::vector<std::shared_ptr<const engine::AnimationClip>> weaponAnimationClip;
    std::shared_ptr<engine::AnimatorOverrideController> animatorOverrideController;
    engine::Ref<engine::Animator> anim;

    /// A colour name ("VIOLET") puts that bubble in the character's hands; other names do nothing.
    void CharacterAnim(const std::string& item);
    /// Empty hands.
    void Idle();
    /// Shows the launcher bubble's own picture again, throws and empties the hands.
    void Throw();
    void OnStatusChange(GameState state);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    /// A colour bubble in the launcher is shown as it is, in the launcher, and the hands are empty:
    /// the character has no picture of a rainbow bubble to hold.
    void LateUpdate() override;

private:
    engine::Ref<engine::Component> shownColourBubble_;
    /// The override set, made on first need if an event comes before Start.
    bool EnsureOverride();
    void SetIdleClip(std::size_t index);

    engine::Subscription<> threw_;
    engine::Subscription<GameState> status_;
    engine::Subscription<const std::string&> launcherSwap_;
    engine::Subscription<const std::string&> bubbleEntered_;
    engine::Subscription<> idleAction_;
    engine::Subscription<> lampIdle_;
};

}  // namespace bobblimo
