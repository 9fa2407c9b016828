#include "game/playfield/LinePoint.hpp"

#include <algorithm>
#include <cmath>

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
    const engine::Vec2 path = nextPoint - startPoint;
    const float length = path.Length();
    travelled_ += speed * engine().time().deltaTime();
    // A hair of slack, so dots whose steps differ only by rounding start over in the same frame.
    if (travelled_ >= length - 1e-4F) travelled_ = std::fmod(std::max(0.0F, travelled_ - length), length);
    transform().SetPosition({startPoint + path * (travelled_ / length), at.z});
}

}  // namespace bobblimo
