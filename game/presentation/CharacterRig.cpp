/*
 * Builds the launcher character's clips and state machine in code and fits them to an object. The
 * small clip functions supply poses and scale keys, Controller joins them into states, and Attach
 * adds the components and hands CharAnim the clips it swaps into the idle slot. Parameter names
 * and clip order are shared with CharAnim and must change together.
 */
#include "game/presentation/CharacterRig.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/content/ArtNames.hpp"
#include "game/common/ItemColor.hpp"
#include "game/presentation/CharAnim.hpp"

namespace bobblimo {

namespace {

using engine::AnimationClip;
using engine::TransformKey;
using engine::Vec3;

TransformKey Scale(float t, float sx, float sy, float rotation = 0.0F) {
    // The empty second value leaves the position out of the key, so a clip does not move the
    // character from where it was placed.
    return {t, std::nullopt, Vec3{sx, sy, 1.0F}, rotation};
}

/// A slow breath: the idle pose of every held bubble.
std::shared_ptr<const AnimationClip> Breathing(std::string name, std::string sprite) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->frames = {std::move(sprite)};
    clip->loop = true;
    // Widens by 2.5% while flattening by the same amount at 0.8, then returns at 1.6 to the scale
    // it began with, so the loop closes without a jump.
    clip->keys = {Scale(0.0F, 1.0F, 1.0F), Scale(0.8F, 1.025F, 0.975F), Scale(1.6F, 1.0F, 1.0F)};
    return clip;
}

std::shared_ptr<const AnimationClip> ThrowClip() {
    auto clip = std::make_shared<AnimationClip>("Throw");
    clip->frames = {std::string(art::kCharacterPoses[1])};
    // Starts squashed and tilted, stretches the other way at 0.12 and settles at normal size at
    // 0.35. It does not loop, since the state leaves when the clip ends.
    clip->keys = {Scale(0.0F, 1.08F, 0.92F, 10.0F), Scale(0.12F, 0.95F, 1.06F, -8.0F), Scale(0.35F, 1.0F, 1.0F, 0.0F)};
    return clip;
}

std::shared_ptr<const AnimationClip> WinClip() {
    auto clip = std::make_shared<AnimationClip>("Win");
    clip->frames = {std::string(art::kCharacterPoses[2])};
    clip->loop = true;
    clip->keys = {Scale(0.0F, 1.0F, 1.0F, 0.0F), Scale(0.2F, 1.08F, 1.08F, 6.0F), Scale(0.4F, 1.0F, 1.0F, 0.0F),
                  Scale(0.6F, 1.08F, 1.08F, -6.0F), Scale(0.8F, 1.0F, 1.0F, 0.0F)};
    return clip;
}

std::shared_ptr<const AnimationClip> LoseClip() {
    auto clip = std::make_shared<AnimationClip>("Lose");
    clip->frames = {std::string(art::kCharacterPoses[3])};
    clip->loop = true;
    // The height moves between 0.95 and 0.92 and never reaches 1, which keeps the figure slumped
    // throughout the loop.
    clip->keys = {Scale(0.0F, 1.0F, 0.95F), Scale(1.2F, 1.0F, 0.92F), Scale(2.4F, 1.0F, 0.95F)};
    return clip;
}

/// In CharAnim's order: RED, YELLOW, GREEN, BLUE, VIOLET, ORANGE, empty hands.
std::vector<std::shared_ptr<const AnimationClip>> HeldClips() {
    const ItemColor order[] = {ItemColor::RED, ItemColor::YELLOW, ItemColor::GREEN,
                               ItemColor::BLUE, ItemColor::VIOLET, ItemColor::ORANGE};
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (const ItemColor c : order) clips.push_back(Breathing("Hold_" + std::string(art::ColorPart(c)), art::CharacterHoldName(c)));
    // Six colours fill entries 0 to 5, so this one lands at 6, the value of CharAnim::kEmptyHands.
    // A new colour must not be added without moving that constant.
    clips.push_back(Breathing("EmptyHands", std::string(art::kCharacterPoses[0])));
    return clips;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> CharacterRig::Controller() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("Idle").AddTrigger("Throw").AddTrigger("Win").AddTrigger("Lose");
    // The clip is named after kIdleSlot, the same name CharAnim gives when it replaces the
    // held-bubble clip.
    c->AddState("Idle", Breathing(CharAnim::kIdleSlot, std::string(art::kCharacterPoses[0])));
    c->AddState("Throw", ThrowClip());
    c->AddState("Win", WinClip());
    c->AddState("Lose", LoseClip());
    // A throw starts only from "Idle", whereas the empty source name below stands for any state.
    // "Win" has no way back to "Idle" here; only the "Win" and "Lose" triggers act on it.
    c->OnTrigger("Idle", "Throw", "Throw");
    c->AfterExit("Throw", "Idle", 1.0F);
    c->OnTrigger("", "Win", "Win");
    c->OnTrigger("", "Lose", "Lose");
    c->OnBool("Lose", "Idle", "Idle", true);
    return c;
}

CharAnim& CharacterRig::Attach(engine::GameObject& character) {
    auto* picture = character.GetComponent<engine::SpriteRenderer>();
    if (picture == nullptr) picture = &character.AddComponent<engine::SpriteRenderer>();
    picture->sortingOrder = kSortingOrder;
    auto& animator = character.AddComponent<engine::Animator>();
    // The controller is set before CharAnim is added, because CharAnim builds its override set
    // from the animator's current controller.
    animator.SetController(Controller());
    auto& charAnim = character.AddComponent<CharAnim>();
    charAnim.weaponAnimationClip = HeldClips();
    charAnim.anim = &animator;
    return charAnim;
}

}  // namespace bobblimo
