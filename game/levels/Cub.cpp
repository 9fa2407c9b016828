/*
 * Glides a creature in a straight line from where it appears to a random landing spot. Start picks
 * the spot, the drawing order and the starting time; FixedUpdate interpolates between the two
 * points until Land swaps parachute for shadow and ends the motion.
 */
#include "game/levels/Cub.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/common/SoundBase.hpp"

namespace bobblimo {

// The absolute value makes lower spots rank higher as long as y is negative, as it is on the
// ground. For (2, -3) the order is 30 + 2 + 20 = 52.
int Cub::SortingOrderFor(engine::Vec3 p) { return static_cast<int>(std::fabs(10.0F * p.y) + 2.0F + 10.0F * p.x); }

void Cub::Start() {
    if (SoundBase* bank = SoundBase::Instance.get()) {
        bank->PlaySound(bank->pops);
        bank->PlaySoundsRandom(bank->baby);
    }
    randomPos = {engine::Vec3{0.9F, -3.5F, 0.0F}, engine::Vec3{3.08F, -2.7F, 0.0F}};
    targetPos = {engine().random().Range(randomPos[0].x, randomPos[1].x),
                 engine().random().Range(randomPos[0].y, randomPos[1].y), 0.0F};
    const auto& children = transform().children();
    if (!children.empty()) {
        // Taken from the landing spot, not the present position, so the order stays fixed during
        // the descent.
        const int order = SortingOrderFor(targetPos);
        for (engine::Transform* part : children.front()->children())
            if (auto* picture = part->gameObject().GetComponent<engine::SpriteRenderer>()) picture->sortingOrder = order;
    }
    startPos_ = transform().position();
    startTime_ = engine().time().time();
}

void Cub::FixedUpdate() {
    if (landed) return;
    // speed is a duration: with 2, half a second gives d = 0.25. Zero or less lands at once and
    // avoids the division.
    const float d = speed > 0.0F ? static_cast<float>(engine().time().time() - startTime_) / speed : 1.0F;
    if (d >= 1.0F) {
        Land();
        return;
    }
    transform().SetPosition(startPos_ + (targetPos - startPos_) * d);
}

void Cub::Land() {
    landed = true;
    anim = "idle";
    if (shadow) shadow->SetActive(true);
    if (parachute) parachute->SetActive(false);
    transform().SetPosition(targetPos);
    transform().SetRotation(0.0F);
}

}  // namespace bobblimo
