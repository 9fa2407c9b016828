// A lamp button: charged by destroyed bubbles of its colour, and when full loads its power-up
// into the launcher bubble at a tap.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/common/ItemColor.hpp"
#include "game/common/Powerups.hpp"

namespace engine {
class Animator;
class GameObject;
class UIImage;
}  // namespace engine

namespace bobblimo {

class Ball;

class Lamp final : public engine::Behaviour {
public:
    /// Raised by a tap on a lamp whose colour is not YELLOW; the launcher character listens.
    static inline engine::Event<> OnIdleAction;

    static constexpr float kStep = 0.06666667F;  // one fifteenth

    // Scene values.
    engine::Ref<engine::UIImage> fillRect;
    ItemColor colorLamp = ItemColor::None;
    engine::Ref<engine::GameObject> light;
    Powerups powerup = Powerups::NONE;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> lightningEffect;

    engine::Ref<Ball> ball;
    ItemColor clickedLampColor = ItemColor::None;

    /// The charge, 0 to 1 (the fill amount of `fillRect`).
    [[nodiscard]] float Charge() const;
    /// One destroyed bubble of `color`: a fifteenth more while playing or during a shot.
    void Fill(ItemColor color);
    /// The lamp button: a full lamp loads its power into the waiting launcher bubble.
    void OnClick();
    /// Gives the launcher bubble of the last tap the lamp's power and empties the lamp.
    void ApplyPower();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void SetCharge(float value);
    void PlayAnim();
    engine::Routine ResetFillPosition();
    engine::Subscription<ItemColor> destroyed_;
};

}  // namespace bobblimo
