#include "game/playfield/LinePoint.hpp"

#include "engine/core/Engine.hpp"
#include "game/playfield/DrawLine.hpp"

namespace bobblimo {

void LinePoint::Start() {
    const engine::Vec3 at = transform().position();
    transform().SetPosition({DrawLine::waypoints[0], at.z});
}

void LinePoint::Update() {
    const DrawLine* owner = drawLine.get();
    if (owner == nullptr || !owner->draw) return;
    // The last dot of a segment (and dots gathered at its end) has nowhere to march.
    if (startPoint == nextPoint) {
        gameObject().SetActive(false);
        return;
    }
    const engine::Vec3 at = transform().position();
    const engine::Vec2 toNext = nextPoint - at.xy();
    const float step = speed * engine().time().deltaTime();
    if (toNext.Length() <= step) {
        transform().SetPosition({startPoint, at.z});
        return;
    }
    transform().SetPosition({at.xy() + toNext.Normalized() * step, at.z});
}

}  // namespace bobblimo
