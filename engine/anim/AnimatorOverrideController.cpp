/*
 * Maps original clip names to replacements. An Animator resolves its clip at each lookup, so a
 * change shows without restarting the state.
 */
#include "engine/anim/AnimatorOverrideController.hpp"

namespace engine {

// Null erases instead of being stored, so overridesCount() counts real replacements only.
void AnimatorOverrideController::Set(const std::string& originalName, std::shared_ptr<const AnimationClip> clip) {
    if (clip == nullptr) {
        overrides_.erase(originalName);
        return;
    }
    overrides_[originalName] = std::move(clip);
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::Get(std::string_view originalName) const {
    const auto it = overrides_.find(originalName);
    return it == overrides_.end() ? nullptr : it->second;
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::Resolve(
    const std::shared_ptr<const AnimationClip>& original) const {
    if (original == nullptr) return nullptr;
    auto replaced = Get(original->name);
    return replaced != nullptr ? replaced : original;
}

}  // namespace engine
