/*
 * Turns a bubble's contact with a pot into a splash, a pop and points. Trigger and collision
 * contacts meet in Catch, which freezes and removes the bubble before it touches sound, effect or
 * score. The count of pops now sounding lives on the mainscript instance, not here, and
 * PopSoundDone gives each one back after a delay. Without that instance the bubble still splashes,
 * but nothing is scored.
 */
#include "game/hud/Pot.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/SoundBase.hpp"

namespace bobblimo {

void Pot::OnTriggerEnter2D(engine::Collider2D& other) { Catch(other.gameObject()); }

void Pot::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject != nullptr) Catch(*collision.gameObject);
}

void Pot::Catch(engine::GameObject& other) {
    // An object already marked for destruction is skipped, so a further contact cannot score it
    // again.
    if (other.name().find("ball") == std::string::npos || other.destroyPending()) return;
    mainscript* controller = mainscript::Instance.get();
    // The bubble ends as a splash: still, untouchable, gone.
    if (auto* body = other.GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    for (auto* collider : other.GetComponents<engine::Collider2D>()) collider->SetEnabled(false);
    if (Ball* ball = other.GetComponent<Ball>()) ball->SplashDestroy();
    else engine().Destroy(other);

    if (controller != nullptr) {
        // The count rises even when the pop stays silent, because PopSoundDone lowers it in either
        // case. Four catches within 0.2 s take it from 0 to 4: the first three sound, the fourth
        // does not.
        ++controller->potSounds;
        if (controller->potSounds <= kMaxPopSounds)
            if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->pops);
        StartCoroutine(PopSoundDone());
    }
    const engine::Vec3 at = transform().position();
    if (!splashPrefab.empty())
        if (engine::GameObject* splash = engine().Instantiate(splashPrefab, at + engine::Vec3{-0.35F, 0.9F, 0.0F}))
            engine().Destroy(*splash, kSplashSeconds);
    if (controller != nullptr) controller->PopupScore(score * mainscript::doubleScore, at + engine::Vec3{0.0F, 1.0F, 0.0F});
}

engine::Routine Pot::PopSoundDone() {
    co_await engine::WaitForSeconds{kPopSeconds};
    // The instance is looked up afresh, since the controller may have gone during the wait.
    if (mainscript* controller = mainscript::Instance.get()) --controller->potSounds;
}

}  // namespace bobblimo
