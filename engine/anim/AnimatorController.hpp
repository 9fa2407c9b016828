// The state machine an animator runs: parameters, states with their clips, and the transitions.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
};

/// A bool parameter equal to `value`, or a trigger that is set (`value` is ignored).
struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    /// The state it leaves; empty leaves any state (checked after the current state's own).
    std::string from;
    std::string to;
    /// All must hold. A transition without conditions needs an exit time.
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// In passes of the source clip: 1 waits for the end of the first pass.
    float exitTime = 1.0F;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0F;
};

/// Built once and shared by every animator that runs it; an override set can swap its clips by name.
class AnimatorController {
public:
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    /// The first state added is the default state.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0F);
    AnimatorController& AddTransition(AnimatorTransition transition);
    /// Shorthands: leave `from` when the trigger is set / when the bool equals `value`.
    AnimatorController& OnTrigger(std::string from, std::string to, std::string trigger);
    AnimatorController& OnBool(std::string from, std::string to, std::string parameter, bool value);
    /// Leave `from` after `exitTime` passes of its clip.
    AnimatorController& AfterExit(std::string from, std::string to, float exitTime = 1.0F);

    [[nodiscard]] const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    [[nodiscard]] const std::vector<AnimatorState>& states() const { return states_; }
    [[nodiscard]] const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    [[nodiscard]] const AnimatorParameter* FindParameter(std::string_view name) const;
    [[nodiscard]] const AnimatorState* FindState(std::string_view name) const;
    [[nodiscard]] const AnimatorState* defaultState() const { return states_.empty() ? nullptr : &states_.front(); }

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace engine
