/*
 * Moves bubbles by tween: into the launcher, between slots and down a cell. The launcher move has
 * a second, timed track beside the tween that hides the sprite and announces the colour, so the
 * two durations must be kept in step. The colour search methods only pass on to Ball.
 */
#include "game/playfield/bouncer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/playfield/Ball.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/FieldLayers.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/mainscript.hpp"

namespace bobblimo {

// The sprite goes off at 0.35 s, the tween arrives at 0.4 s and the colour is announced at about
// 0.45 s. The static flag is up for the first 0.35 s only.
void bouncer::bounceToCatapult(engine::Vec3 v) {
    mainscript::bounceToCatapult = true;
    engine::TweenOptions options;
    options.ease = engine::Ease::Linear;
    // A handle rather than a bare pointer, so a bubble destroyed on its way is not called back.
    engine::Ref<bouncer> self = this;
    options.onComplete = [self] {
        if (self) self->newBall();
    };
    const float z = transform().position().z;
    engine().tweens().MoveTo(gameObject(), {v.x, v.y, z}, 0.4F, options);
    Square::waitForAnim = false;
    StartCoroutine(SpriteDelay());
}

engine::Routine bouncer::SpriteDelay() {
    co_await engine::WaitForSeconds{0.35F};
    if (Ball* b = gameObject().GetComponent<Ball>())
        if (auto* sprite = b->sprite()) sprite->SetEnabled(false);
    StartCoroutine(AnnounceColor());
    mainscript::bounceToCatapult = false;
}

engine::Routine bouncer::AnnounceColor() {
    co_await engine::WaitForSeconds{0.1F};
    if (const Ball* b = gameObject().GetComponent<Ball>()) {
        const std::string name(ToString(b->itemKind().color));
        OnCharacterAnim.Raise(name);
    }
}

// In any phase but those two the call returns without moving the bubble, and the caller is not
// told.
void bouncer::bounceTo(engine::Vec3 v) {
    const GameState phase = GameEvent::GameStatus();
    float seconds = 0.0F;
    if (phase == GameState::Playing)
        seconds = 0.3F;
    else if (phase == GameState::WinProccess)
        seconds = 0.00001F;
    else
        return;
    engine::TweenOptions options;
    options.ease = engine::Ease::Linear;
    engine().tweens().MoveTo(gameObject(), {v.x, v.y, transform().position().z}, seconds, options);
}

// Only now may the bubble be fired; the glow is asked for here because it was switched off when
// this bubble set out.
void bouncer::newBall() {
    if (Ball* b = gameObject().GetComponent<Ball>()) b->newBall = true;
    Square::waitForAnim = false;
    if (mainscript* controller = mainscript::Instance.get())
        if (controller->boxCatapult)
            if (auto* launcher = controller->boxCatapult->GetComponent<Square>()) launcher->CheckAimBoost();
}

void bouncer::dropDown() {
    const engine::Vec3 own = transform().position();
    // `offset` is taken off first, so a bubble in a shifted row is compared with the cells as if
    // it were unshifted.
    const engine::Vec3 shifted{own.x - offset, own.y, own.z};
    for (engine::Collider2D* hit :
         engine().physics().OverlapCircleAll(own.xy(), FieldGeometry::kNeighbourSearch, FieldLayers::Mask(FieldLayers::kMesh))) {
        const Square* cell = hit->gameObject().GetComponent<Square>();
        if (cell == nullptr) continue;
        const engine::Vec3 c = cell->transform().position();
        // The 0.1 margin rules out cells of the bubble's own row; the first match in the search's
        // order wins.
        if ((shifted - c).Length() <= FieldGeometry::kTouchDistance && c.y + 0.1F < own.y) {
            const float x = cell->offset > 0.0F ? own.x + cell->offset : c.x;
            bounceTo({x, c.y, own.z});
            return;
        }
    }
}

void bouncer::checkNextNearestColor(std::vector<engine::Ref<Ball>>& b, int counter) {
    if (Ball* own = gameObject().GetComponent<Ball>()) own->checkNextNearestColor(b, counter);
}

bool bouncer::findInArray(const std::vector<engine::Ref<Ball>>& b, const Ball* destObj) {
    return Ball::findInArray(b, destObj);
}

std::vector<engine::Ref<Ball>>& bouncer::addFrom(const std::vector<engine::Ref<Ball>>& b,
                                                 std::vector<engine::Ref<Ball>>& b2) {
    return Ball::addFrom(b, b2);
}

}  // namespace bobblimo
