/*
 * Takes a boost button from click to active boost. SetBoost turns a click away or hands the shop
 * panel a callback, which on purchase pays, raises OnPurchased and activates the boost through
 * SpendBoost. Two boosts live on as flags in BoostVariables, from which a button restores its
 * check mark when enabled; the colour boost goes straight to the launcher bubble, and its mark
 * lasts until the next throw.
 */
#include "game/powerups/Boost.hpp"

#include "engine/core/Engine.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/powerups/BoostShop.hpp"
#include "game/common/BoostVariables.hpp"
#include "game/playfield/ColorBoost.hpp"
#include "game/common/SoundBase.hpp"
#include "game/progress/InitScript.hpp"

namespace bobblimo {

namespace {

Square* Cell(const engine::Ref<engine::GameObject>& obj) { return obj ? obj->GetComponent<Square>() : nullptr; }

}  // namespace

BoostShop* Boost::Shop(const engine::Engine& engine) { return engine.FindObjectOfType<BoostShop>(true); }

void Boost::SetBoost(BoostType t) {
    // These checks apply only where a controller exists; in a scene without one the click goes
    // straight on to the shop.
    if (const mainscript* controller = mainscript::Instance.get()) {
        const GameState phase = GameEvent::GameStatus();
        if (phase != GameState::Playing && phase != GameState::PlayMenu) return;
        if (check && check->activeSelf()) return;
        if (const Ball* launcher = controller->lauchingBall.get(); launcher != nullptr && launcher->powerUp != Powerups::NONE)
            return;
    }
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->click);
    BoostShop* shop = Shop(engine());
    if (shop == nullptr) {
        engine().log().Warning("No boost shop in this scene");
        return;
    }
    // The shop keeps the callback after this call returns, so the button is held by a Ref and
    // tested before use. BuyBoost and OnPurchased are static and need no button.
    engine::Ref<Boost> self = this;
    shop->SetBoost(t, [self, t](int price) {
        BuyBoost(t, 1, price);
        OnPurchased.Raise(t);
        if (self) self->SpendBoost(t);
    });
}

void Boost::BuyBoost(BoostType /*t*/, int /*count*/, int price) {
    if (InitScriptName::InitScript* profile = InitScriptName::InitScript::Instance) profile->SpendGems(price);
}

void Boost::SpendBoost(BoostType t) {
    if (InitScriptName::InitScript* profile = InitScriptName::InitScript::Instance) profile->BoostActivated = true;
    const mainscript* controller = mainscript::Instance.get();
    switch (t) {
        case BoostType::ExtraSwitchBallsBoost:
            BoostVariables::ExtraSwitchBallsBoost = true;
            break;
        case BoostType::ColorBallBoost:
            if (controller != nullptr)
                if (const Square* launcher = Cell(controller->boxCatapult))
                    if (Ball* b = launcher->Busy()) b->SetBoost(BoostType::ColorBallBoost);
            break;
        case BoostType::AimBoost:
            BoostVariables::AimBoost = true;
            if (controller != nullptr)
                if (Square* launcher = Cell(controller->boxCatapult)) launcher->CheckAimBoost();
            break;
    }
    if (check) check->SetActive(true);
    if (t == BoostType::ColorBallBoost) threw_ = engine::Subscription<>(Ball::OnThrew, [this] { DisableCheck(); });
}

void Boost::CheckBoost() {
    // The colour boost is absent because it sets no flag that could be read back here.
    const bool on = (boostType == BoostType::ExtraSwitchBallsBoost && BoostVariables::ExtraSwitchBallsBoost) ||
                    (boostType == BoostType::AimBoost && BoostVariables::AimBoost);
    if (on && check) check->SetActive(true);
}

void Boost::DisableCheck() {
    if (check) check->SetActive(false);
    threw_.Reset();
}

void Boost::OnEnable() {
    // CheckBoost only ever shows the mark, so it is hidden first; otherwise a mark would outlast
    // its flag.
    DisableCheck();
    CheckBoost();
}

void Boost::OnDisable() { threw_.Reset(); }

}  // namespace bobblimo
