// Swaps clips of a shared animator controller by the original clip's name, for one animator.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorController.hpp"

namespace engine {

class AnimatorOverrideController {
public:
    explicit AnimatorOverrideController(std::shared_ptr<const AnimatorController> base) : base_(std::move(base)) {}

    [[nodiscard]] const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return base_; }

    /// Plays `clip` wherever the controller plays the clip named `originalName`; null removes the override.
    void Set(const std::string& originalName, std::shared_ptr<const AnimationClip> clip);
    /// The override for `originalName`, or null.
    [[nodiscard]] std::shared_ptr<const AnimationClip> Get(std::string_view originalName) const;
    /// The clip to play in place of `original` (itself when not overridden).
    [[nodiscard]] std::shared_ptr<const AnimationClip> Resolve(const std::shared_ptr<const AnimationClip>& original) const;
    [[nodiscard]] std::size_t overridesCount() const { return overrides_.size(); }

private:
    std::shared_ptr<const AnimatorController> base_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> overrides_;
};

}  // namespace engine
