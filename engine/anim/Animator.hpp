// Runs an animator controller on its object: parameters, states, clip playback, events, overrides.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/AnimatorOverrideController.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {

/// Each Update advances the current state by the frame's game time × `speed` × the state's speed,
/// raises the clip events passed over, takes at most one transition, then applies the pose: a
/// frame clip sets the sprite of the object's SpriteRenderer, a transform clip the local
/// position, scale and rotation it has keys for. Triggers stay set until a transition uses them
/// or ResetTrigger clears them. Unknown parameter names are logged once each and ignored.
class Animator : public Component {
public:
    float speed = 1.0F;

    /// Resets the parameters to the controller's defaults and enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    /// Plays clips through `overrides`; a set over another controller also switches to that one.
    void SetOverrideController(std::shared_ptr<AnimatorOverrideController> overrides);
    [[nodiscard]] const std::shared_ptr<AnimatorOverrideController>& overrideController() const { return overrides_; }

    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const;

    /// Jumps to the state at once (pose applied now); an unknown state is logged and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0.0F);
    [[nodiscard]] const std::string& currentStateName() const { return state_; }
    [[nodiscard]] bool IsInState(std::string_view name) const { return state_ == name; }
    /// Passes of the current clip played so far (1.5 = half way through the second pass).
    [[nodiscard]] float normalizedTime() const;
    /// The clip the current state plays, after the override set.
    [[nodiscard]] std::shared_ptr<const AnimationClip> currentClip() const;

    /// Calls `callback` for every clip event named `name`; returns an id for RemoveEventListener.
    ListenerId AddEventListener(const std::string& name, std::function<void()> callback);
    void RemoveEventListener(const std::string& name, ListenerId id);
    /// Raised with the name of every clip event, before the named listeners.
    Event<const std::string&> OnAnimationEvent;
    /// Raised with the parameter's name on every accepted SetBool and SetTrigger.
    Event<const std::string&> OnParameterSet;

    /// Advances by `dt` seconds of game time; Update calls it with the frame's delta.
    void Advance(float dt);

    void Update() override;

private:
    void Enter(const AnimatorState& state, float normalizedTime);
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    /// `clip` is the current state's clip, as currentClip() gives it.
    bool TakeTransition(const AnimationClip* clip);
    void ApplyPose();
    void ApplyPose(const AnimationClip* clip);
    /// The clip a state plays, after the override set.
    [[nodiscard]] std::shared_ptr<const AnimationClip> ClipOf(const AnimatorState& state) const;
    [[nodiscard]] const AnimatorParameter* Param(std::string_view name, AnimatorParameterType type) const;
    /// The plan of the current state, worked out again after a state change or a controller edit.
    const AnimatorState* Planned();

    // What a step of the current state looks at, found once per state entered: its transitions
    // that can ever be taken (own ones, then those from any state) with their parameters.
    struct PlannedCheck {
        const AnimatorCondition* condition = nullptr;
        const AnimatorParameter* parameter = nullptr;
        const bool* boolValue = nullptr;  // the bool's entry in bools_, nullptr when it has none
    };
    struct PlannedTransition {
        const AnimatorTransition* transition = nullptr;
        std::size_t firstCheck = 0;
        std::size_t endCheck = 0;
    };
    struct Plan {
        bool valid = false;
        const AnimatorController* controller = nullptr;
        std::size_t states = 0;
        std::size_t parameters = 0;
        std::size_t transitions = 0;
        const AnimatorState* state = nullptr;
        std::vector<PlannedTransition> candidates;
        std::vector<PlannedCheck> checks;
    };

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<AnimatorOverrideController> overrides_;
    std::map<std::string, bool, std::less<>> bools_;
    std::set<std::string, std::less<>> triggers_;
    std::string state_;
    float time_ = 0.0F;
    bool freshState_ = false;     // events at the clip's start still to fire
    std::uint64_t enterCount_ = 0;  // changes when a state is entered, so an event handler's Play wins
    std::map<std::string, Event<>, std::less<>> listeners_;
    mutable std::set<std::string, std::less<>> warned_;
    Plan plan_;
};

}  // namespace engine
