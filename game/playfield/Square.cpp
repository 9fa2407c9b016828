/*
 * Keeps track of which bubble sits in a cell and runs the three launcher slots. Field cells are
 * filled through SetBusy or by contact and stop their updates on waking. The slots poll every
 * frame: an empty one pulls a bubble from the slot behind it or has the controller make one, and a
 * full one lets go once its bubble has left. Bubbles thus pass from boxFirst to boxSecond to
 * boxCatapult, each slot emptying the one it took from, so that one refills on a later update.
 */
#include "game/playfield/Square.hpp"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/bouncer.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/BoostVariables.hpp"

namespace bobblimo {

namespace {

// Views, so a name of another length is told apart without comparing characters (asked every frame).
constexpr std::string_view kCatapult = "boxCatapult";
constexpr std::string_view kSecond = "boxSecond";
constexpr std::string_view kFirst = "boxFirst";

// Both order helpers do nothing for a bubble without a sprite.
void RaiseOrder(Ball& b, int by) {
    if (auto* sprite = b.sprite()) sprite->sortingOrder += by;
}

void SetOrder(Ball& b, int order) {
    if (auto* sprite = b.sprite()) sprite->sortingOrder = order;
}

/// 1 when the slot holds a bubble (a move already has its bubble), else 0.
float Holding(const Square* slot) { return slot != nullptr && slot->Busy() != nullptr ? 1.0F : 0.0F; }

}  // namespace

void Square::Awake() {
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    thisName = gameObject().name();
    // The role comes from the object's name alone, so a slot must carry its exact name before it
    // wakes; otherwise its updates stop and it never deals a bubble.
    isSlot_ = thisName == kCatapult || thisName == kSecond || thisName == kFirst;
    if (!isSlot_) StopUpdates();
}

// The old bubble is not told that it lost its place: its `square` still points here until
// something else changes it.
void Square::SetBusy(Ball* value) {
    if (value != nullptr) {
        if (thisName == kCatapult)
            if (mainscript* controller = mainscript::Instance.get()) controller->lauchingBall = value;
        // Bubbles dealt by the slots carry NotSorting, so for them only `busy` changes. Without
        // this test a slot would become their `square` and shape their collider as if they had
        // settled in the field.
        if (!value->NotSorting) {
            value->SetOrderPrefabs();
            value->square = this;
            value->SetupCollider();
            if (value->gameObject().CompareTag("centerball"))
                if (auto* sprite = value->sprite()) sprite->sortingOrder = 100;
        }
    }
    busy = value;
}

void Square::OnTriggerStay2D(engine::Collider2D& other) { TakeContact(other.gameObject()); }

void Square::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (collision.collider) TakeContact(collision.collider->gameObject());
}

// Contact fills an empty cell only, and needs both "ball" in lower case in the name and a Ball
// component. It writes `busy` directly, so the bubble's `square`, decorations and collider stay as
// they were.
void Square::TakeContact(engine::GameObject& other) {
    if (busy || other.name().find("ball") == std::string::npos) return;
    if (Ball* b = other.GetComponent<Ball>()) busy = b;
}

void Square::EnableMeshesAround() {
    creatorBall* builder = creatorBall::Instance.get();
    if (builder == nullptr) return;
    builder->EnableGridCollidersAroundSquare(*this);
}

// The match is case-sensitive and finds the colour anywhere in the name; other objects keep the
// tag they had.
void Square::setColorTag(engine::GameObject& obj) {
    const std::string& n = obj.name();
    if (n.find("Orange") != std::string::npos || n.find("Red") != std::string::npos ||
        n.find("Yellow") != std::string::npos)
        obj.SetTag("Fixed");
}

// It only ever switches the glow on. CatapultSlot switches it off when the next bubble sets out,
// and bouncer::newBall asks again on arrival.
void Square::CheckAimBoost() {
    if (thisName != kCatapult || !aim_boost_effect) return;
    if (BoostVariables::AimBoost) aim_boost_effect->SetActive(true);
}

Square* Square::SlotCell(const engine::Ref<engine::GameObject>& slot) const {
    return slot ? slot->GetComponent<Square>() : nullptr;
}

void Square::Update() {
    if (!isSlot_ || waitForAnim) return;
    SlotLogic();
}

// A slot either fills or releases in one update, never both, so a slot emptied here is refilled on
// the next update at the earliest.
void Square::SlotLogic() {
    if (!busy) {
        if (thisName == kCatapult) CatapultSlot();
        else if (thisName == kSecond) SecondSlot();
        else FirstSlot();
        return;
    }
    // Release: the bubble has left the slot.
    const Ball* b = busy.get();
    // The launcher goes by the bubble's setTarget flag, not by distance, because a bubble still on
    // its way in is already held here and may be far off.
    if (thisName == kCatapult) {
        if (b->setTarget) busy.reset();
    } else {
        // With the third slot 1.5 away, for example, the second slot's limit becomes 1.6 instead
        // of 0.9.
        float limit = thisName == kFirst ? 2.0F : 0.9F;
        // A bubble taken from the third slot starts where that slot is; the next slot must not
        // let it go on its way in, or it is left behind and the third slot makes another.
        if (thisName == kSecond)
            if (const Square* third = SlotCell(boxFirst))
                limit = std::max(limit, (third->transform().position() - transform().position()).Length() + 0.1F);
        if ((b->transform().position() - transform().position()).Length() > limit) busy.reset();
    }
}

// Takes the bubble waiting in the second slot, and only while playing. `busy` is set before the
// move has finished, so the slot does not take another one meanwhile.
void Square::CatapultSlot() {
    Square* next = SlotCell(boxSecond);
    if (next == nullptr || next->Busy() == nullptr || GameEvent::GameStatus() != GameState::Playing) return;
    Ball* b = next->Busy();
    if (auto* move = b->gameObject().GetComponent<bouncer>()) move->bounceToCatapult(transform().position());
    mainscript* controller = mainscript::Instance.get();
    if (controller != nullptr) controller->lauchingBall = b;
    RaiseOrder(*b, 10);
    busy = b;
    if (aim_boost_effect) aim_boost_effect->SetActive(false);
    // Emptying the second slot lets its own update fetch the following bubble; left full, both
    // slots would hold the same one.
    next->SetBusy(nullptr);
    if (controller != nullptr) controller->SetColorsForNewBall();
}

// With the extra-switch boost on, bubbles come only from the third slot; without it, this slot has
// them made. Here `boxFirst` is the third slot and `boxSecond` the launcher: the two fields name
// the other slots as seen from each slot.
void Square::SecondSlot() {
    const GameState phase = GameEvent::GameStatus();
    const float moves = LevelData::LimitAmount();
    if (BoostVariables::ExtraSwitchBallsBoost) {
        Square* third = SlotCell(boxFirst);
        if (third == nullptr || third->Busy() == nullptr) return;
        Ball* b = third->Busy();
        if (auto* move = b->gameObject().GetComponent<bouncer>()) move->bounceTo(transform().position());
        busy = b;
        third->SetBusy(nullptr);
        SetOrder(*b, 1);
        return;
    }
    // A bubble is made for a move no bubble ahead is waiting for yet: with the launcher full that
    // is more than one move left, with it empty (the opening went straight to play) one is enough.
    const float ahead = Holding(SlotCell(boxSecond));
    // With the launcher full, 1 move left gives 1 > 1 and no bubble, while 2 moves give one. In
    // the finishing phases the launcher is not counted, so any move left is enough.
    const bool playing = (phase == GameState::Playing || phase == GameState::WaitForTarget2) && moves > ahead;
    const bool finishing = (phase == GameState::WinProccess || phase == GameState::PrePlayBanner) && moves > 0.0F;
    if (!playing && !finishing) return;
    mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr) return;
    if (Ball* b = controller->createFirstBall(transform().position())) {
        // Written directly and flagged afterwards: SetBusy on a bubble not yet marked NotSorting
        // would bind it like a field bubble.
        busy = b;
        b->NotSorting = true;
    }
}

void Square::FirstSlot() {
    if (!BoostVariables::ExtraSwitchBallsBoost) return;
    // The wheel is the slot's first child. The flag makes this happen once, the first time the
    // boost is seen.
    if (!enabledWheel && transform().childCount() > 0) {
        transform().GetChild(0)->gameObject().SetActive(true);
        enabledWheel = true;
    }
    const GameState phase = GameEvent::GameStatus();
    const float moves = LevelData::LimitAmount();
    // The third bubble likewise counts the launcher's and the next slot's.
    const float ahead = Holding(SlotCell(boxSecond)) + Holding(SlotCell(boxFirst));
    // With both slots ahead full, a third bubble needs at least 3 moves left.
    const bool playing = (phase == GameState::Playing || phase == GameState::WaitForTarget2) && moves > ahead;
    const bool finishing = phase == GameState::WinProccess && moves > 0.0F;
    if (!playing && !finishing) return;
    mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr) return;
    if (Ball* b = controller->createFirstBall(transform().position())) {
        busy = b;
        b->NotSorting = true;
        SetOrder(*b, 2);
    }
}

}  // namespace bobblimo
