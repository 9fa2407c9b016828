/*
 * Translates game events into animator changes for the launcher character. What it holds is
 * decided by replacing the clip in one slot of an override controller, while throwing, winning and
 * losing are triggers. Every animator change passes through EnsureOverride first, so events may
 * arrive before Start. LateUpdate covers the colour boost bubble, which has no clip of its own.
 */
#include "game/presentation/CharAnim.hpp"

#include <array>
#include <string_view>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorOverrideController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/bouncer.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/powerups/Lamp.hpp"

namespace bobblimo {

namespace {
// The order of the held-bubble clips.
constexpr std::array<std::string_view, 6> kHeldColours{"RED", "YELLOW", "GREEN", "BLUE", "VIOLET", "ORANGE"};
}  // namespace

// The handlers capture this, so the subscriptions are kept in members and OnDisable resets each of
// them. A new subscription added here needs its Reset there.
void CharAnim::OnEnable() {
    threw_ = engine::Subscription<>(Ball::OnThrew, [this] { Throw(); });
    status_ = engine::Subscription<GameState>(GameEvent::OnStatus, [this](GameState s) { OnStatusChange(s); });
    launcherSwap_ = engine::Subscription<const std::string&>(mainscript::OnCharacterAnim,
                                                             [this](const std::string& c) { CharacterAnim(c); });
    bubbleEntered_ = engine::Subscription<const std::string&>(bouncer::OnCharacterAnim,
                                                              [this](const std::string& c) { CharacterAnim(c); });
    idleAction_ = engine::Subscription<>(mainscript::OnIdleAction, [this] { Idle(); });
    lampIdle_ = engine::Subscription<>(Lamp::OnIdleAction, [this] { Idle(); });
}

void CharAnim::OnDisable() {
    threw_.Reset();
    status_.Reset();
    launcherSwap_.Reset();
    bubbleEntered_.Reset();
    idleAction_.Reset();
    lampIdle_.Reset();
}

void CharAnim::Start() { EnsureOverride(); }

bool CharAnim::EnsureOverride() {
    if (!anim) anim = gameObject().GetComponent<engine::Animator>();
    if (!anim) return false;
    // Made only once: later calls reuse the same override set, so a clip already placed in the
    // slot stays. Without an animator or its controller the result is false and callers leave the
    // animator alone.
    if (animatorOverrideController == nullptr && anim->runtimeAnimatorController() != nullptr) {
        animatorOverrideController =
            std::make_shared<engine::AnimatorOverrideController>(anim->runtimeAnimatorController());
        anim->SetOverrideController(animatorOverrideController);
    }
    return animatorOverrideController != nullptr;
}

void CharAnim::SetIdleClip(std::size_t index) {
    // A missing clip or an index past the end leaves the previous clip in place.
    if (!EnsureOverride() || index >= weaponAnimationClip.size() || weaponAnimationClip[index] == nullptr) return;
    animatorOverrideController->Set(kIdleSlot, weaponAnimationClip[index]);
}

void CharAnim::CharacterAnim(const std::string& item) {
    for (std::size_t i = 0; i < kHeldColours.size(); ++i) {
        // The position in kHeldColours is also the index in weaponAnimationClip: "BLUE" is found
        // at 3 and plays clip 3. Both lists must keep the same order.
        if (item == kHeldColours[i]) {
            SetIdleClip(i);
            return;
        }
    }
}

void CharAnim::Idle() { SetIdleClip(kEmptyHands); }

void CharAnim::LateUpdate() {
    const mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr || !controller->boxCatapult) return;
    const Square* cell = controller->boxCatapult->GetComponent<Square>();
    Ball* held = cell != nullptr ? cell->Busy() : nullptr;
    if (held == nullptr || !held->colorBoost || held->setTarget) return;
    if (auto* picture = held->gameObject().GetComponent<engine::SpriteRenderer>()) picture->SetEnabled(true);
    // The picture is switched on every frame, but the hands are emptied only when a different
    // bubble turns up. Without this memory each frame would overwrite a clip set by a later event.
    if (shownColourBubble_.get() == held) return;
    shownColourBubble_ = held;
    Idle();
}

void CharAnim::Throw() {
    if (mainscript* controller = mainscript::Instance.get()) {
        if (engine::GameObject* box = controller->boxCatapult.get()) {
            if (const Square* cell = box->GetComponent<Square>()) {
                if (Ball* held = cell->Busy()) {
                    if (auto* picture = held->gameObject().GetComponent<engine::SpriteRenderer>()) picture->SetEnabled(true);
                }
            }
        }
    }
    if (EnsureOverride()) anim->SetTrigger("Throw");
    // The slot is emptied along with the throw, so the character does not come back to the idle
    // state still holding the bubble it threw.
    SetIdleClip(kEmptyHands);
}

void CharAnim::OnStatusChange(GameState state) {
    if (!EnsureOverride()) return;
    switch (state) {
        case GameState::Playing:
            if (!anim->GetBool("Idle")) anim->SetBool("Idle", true);
            break;
        case GameState::OutOfMoves:
            // The bool goes false before the trigger because the rig's "Lose" state returns to
            // "Idle" while it is true. Playing sets it again, which ends the losing pose.
            anim->SetBool("Idle", false);
            anim->SetTrigger("Lose");
            break;
        case GameState::WinBanner:
            anim->SetTrigger("Win");
            break;
        default:
            break;
    }
}

}  // namespace bobblimo
