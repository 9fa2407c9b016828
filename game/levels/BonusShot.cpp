/*
 * Takes single bubbles out of play in two ways. Push aims a ball at a random point above, switches
 * its colliders off and starts a coroutine that destroys it after kPopDelay. Fall frees the ball's
 * square, reports the loss to GoalProgress and hands the ball over to physics as a solid, falling
 * body. Both tag the object "Destroy".
 */
#include "game/levels/BonusShot.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/levels/GoalProgress.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/Square.hpp"
#include "game/presentation/SoundBase.hpp"

namespace bobblimo {

namespace {

constexpr int kFallingLayer = 13;

// The reference is tested after the wait because the ball may be gone by then.
engine::Routine PopLater(engine::Ref<Ball> ball) {
    co_await engine::WaitForSeconds{BonusShot::kPopDelay};
    if (ball) ball->destroy(false, {}, nullptr);
}

}  // namespace

void BonusShot::Push(Ball& ball) {
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->bubble_cannon);
    if (auto* box = ball.gameObject().GetComponent<engine::BoxCollider2D>()) {
        box->SetOffset({0.0F, 0.0F});
        box->SetSize({0.5F, 0.5F});
        box->SetEnabled(false);
    }
    if (auto* circle = ball.gameObject().GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(false);
    const int x = ball.engine().random().Range(-3, 3);
    ball.target = {static_cast<float>(x), 2.0F, 0.0F};
    ball.setTarget = true;
    ball.startTime = ball.engine().time().time();
    // The force points from the drop target to the new target, so a farther target gives a
    // stronger push.
    if (auto* body = ball.gameObject().GetComponent<engine::Rigidbody2D>())
        body->AddForce(ball.target.xy() - ball.dropTarget.xy());
    ball.gameObject().SetTag("Destroy");
    ball.StartCoroutine(PopLater(engine::Ref<Ball>(&ball)));
}

void BonusShot::Fall(Ball& ball) {
    // A second call must not report the same bubble to GoalProgress again.
    if (ball.falling) return;
    engine::GameObject& obj = ball.gameObject();
    obj.SetTag("Destroy");
    ball.SetEnabled(false);
    // The square is told first, since the ball's link to it is cleared next.
    if (ball.square) {
        ball.square->SetBusy(nullptr);
        ball.square.reset();
    }
    GoalProgress::BubbleLeavesField(ball);
    ball.setTarget = false;
    obj.transform().SetParent(nullptr, true);
    obj.SetLayer(kFallingLayer);
    auto* body = obj.GetComponent<engine::Rigidbody2D>();
    // A ball without a body gets one here; an existing body keeps its velocity.
    if (body == nullptr) body = &obj.AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(1.0F);
    body->SetFreezeRotation(true);
    const engine::Vec2 v = body->velocity();
    // A random sideways change spreads the bubbles, while the vertical speed stays as it was.
    body->SetVelocity({v.x + static_cast<float>(ball.engine().random().Range(-2, 2)), v.y});
    if (auto* circle = obj.GetComponent<engine::CircleCollider2D>()) {
        circle->SetIsTrigger(false);
        circle->SetRadius(0.3F);
        circle->SetEnabled(true);
    }
    ball.falling = true;
}

}  // namespace bobblimo
