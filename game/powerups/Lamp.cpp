/*
 * Charges a lamp from destroyed bubbles and spends the full charge on the launcher bubble. The
 * charge has no field of its own: it is the fill amount of the picture, written through SetCharge.
 * Ball::OnDestroy leads to Fill, which lights the lamp at the last step; OnClick checks the
 * launcher and hands over to ApplyPower, which empties the lamp again.
 */
#include "game/powerups/Lamp.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/powerups/LampColours.hpp"
#include "game/playfield/PowerUp.hpp"
#include "game/common/SoundBase.hpp"

namespace bobblimo {

namespace {

// A charge within rounding of 1 counts as full, so fifteen fifteenths always light the lamp.
constexpr float kFullSlack = 1e-5F;

}  // namespace

float Lamp::Charge() const { return fillRect ? fillRect->fillAmount() : 0.0F; }

void Lamp::SetCharge(float value) {
    if (!fillRect) return;
    // Fifteen additions of kStep can end a hair off 1, say at 0.9999999. Snapping to 1 here is
    // what lets the other methods compare the charge with exactly 1.0F.
    if (std::fabs(value - 1.0F) < kFullSlack) value = 1.0F;
    fillRect->SetFillAmount(value);
}

void Lamp::PlayAnim() {
    if (anim) anim->SetTrigger("Play");
}

void Lamp::OnEnable() {
    destroyed_ = engine::Subscription<ItemColor>(Ball::OnDestroy, [this](ItemColor c) { Fill(c); });
}

void Lamp::OnDisable() { destroyed_.Reset(); }

void Lamp::Start() {
    SetCharge(0.0F);
    if (light) light->SetActive(false);
    if (lightningEffect) lightningEffect->SetActive(false);
    if (colorLamp == ItemColor::None) engine().log().Error("lamp's color not defined");
}

void Lamp::Update() {
    // Entry n - 1 of the level's switches belongs to the power-up of value n, so value 3 reads
    // entry 2. A value of 0 gives -1 and skips the check, as does an index past the end.
    const int switchIndex = static_cast<int>(powerup) - 1;
    if (switchIndex >= 0 && switchIndex < static_cast<int>(LevelData::powerups.size()) &&
        LevelData::powerups[static_cast<std::size_t>(switchIndex)] == 0) {
        gameObject().SetActive(false);
        return;
    }
    // A lamp of a colour the level has no bubbles of could never charge.
    if (IsRealColor(colorLamp) && !LampColours::InLevel(colorLamp)) {
        gameObject().SetActive(false);
        return;
    }
    if (Charge() == 1.0F && engine().random().Range(0, 100) == 1) PlayAnim();
}

void Lamp::Fill(ItemColor color) {
    // A full lamp takes no more, so the sound, animation and light below run once per charge, on
    // the step that reaches 1.
    if (color != colorLamp || Charge() >= 1.0F) return;
    const GameState phase = GameEvent::GameStatus();
    if (phase != GameState::Playing && phase != GameState::BlockedGame) return;
    SetCharge(Charge() + kStep);
    if (Charge() != 1.0F) return;
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->powerup_fill);
    PlayAnim();
    if (light) light->SetActive(true);
}

void Lamp::OnClick() {
    const mainscript* controller = mainscript::Instance.get();
    const engine::GameObject* catapult = engine().Find("boxCatapult");
    const Square* launcher = catapult != nullptr ? catapult->GetComponent<Square>() : nullptr;
    // The bubble and colour are stored before the checks because ApplyPower reads them. The idle
    // event also goes out before them, so even a tap on a half-charged lamp raises it.
    ball = launcher != nullptr ? launcher->Busy() : nullptr;
    clickedLampColor = colorLamp;
    if (ToString(colorLamp) != "YELLOW") OnIdleAction.Raise();

    if (!ball || Charge() != 1.0F || GameEvent::GameStatus() != GameState::Playing) return;
    // A bubble that already carries a power keeps it, and the lamp keeps its charge.
    if (ball->powerUp != Powerups::NONE) return;
    if (controller != nullptr && controller->lauchingBall && controller->lauchingBall->colorBoost) return;

    if (light) light->SetActive(false);
    if (SoundBase* bank = SoundBase::Instance.get(); bank != nullptr && !bank->powerup_click.empty())
        bank->PlaySoundsRandom(bank->powerup_click);
    if (lightningEffect) lightningEffect->SetActive(true);
    StartCoroutine(ResetFillPosition());
    ApplyPower();
}

engine::Routine Lamp::ResetFillPosition() {
    co_await engine::WaitForSeconds{1.5F};
    if (fillRect) fillRect->transform().SetLocalPosition({0.0F, 0.0F, 0.0F});
}

void Lamp::ApplyPower() {
    // Tested again because this method is public and can be called without OnClick. The charge
    // must be cleared last: emptied earlier, it would fail this test. A second call finds 0 and
    // does nothing.
    if (!ball || Charge() != 1.0F || clickedLampColor != colorLamp) return;
    if (const mainscript* controller = mainscript::Instance.get()) PowerUp::SetLauncherPower(*controller, powerup);
    SetCharge(0.0F);
}

}  // namespace bobblimo
