/*
 * Holds a state machine as three lists that the chainable builder methods append to. Lookups scan
 * in the order added and return the first match, so a later duplicate name is never found.
 */
#include "engine/anim/AnimatorController.hpp"

namespace engine {

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Bool, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Trigger, false});
    return *this;
}

// Appending can move the stored states, so a pointer from FindState or defaultState must not be
// kept across this call.
AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    states_.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::OnTrigger(std::string from, std::string to, std::string trigger) {
    // One condition and hasExitTime false: the trigger alone decides, and the 1.0F is not
    // consulted.
    return AddTransition({std::move(from), std::move(to), {{std::move(trigger), true}}, false, 1.0F});
}

AnimatorController& AnimatorController::OnBool(std::string from, std::string to, std::string parameter, bool value) {
    return AddTransition({std::move(from), std::move(to), {{std::move(parameter), value}}, false, 1.0F});
}

// With no conditions, the exit time alone decides. An exitTime of 2 leaves once two passes have
// been played.
AnimatorController& AnimatorController::AfterExit(std::string from, std::string to, float exitTime) {
    return AddTransition({std::move(from), std::move(to), {}, true, exitTime});
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace engine
