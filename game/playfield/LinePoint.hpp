// One dot of the aiming guide: it marches from its own place toward the next dot and starts over.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class DrawLine;

class LinePoint final : public engine::Behaviour {
public:
    float speed = 5.0F;
    engine::Vec2 startPoint{};
    engine::Vec2 nextPoint{};
    /// The dot's glow, shown while the aim boost is active.
    engine::Ref<engine::GameObject> light;
    engine::Ref<bobblimo::DrawLine> drawLine;

    void SetDraw(bobblimo::DrawLine* draw_) { drawLine = draw_; }
    /// Placed anew: the march starts again from `startPoint`.
    void Restart() { travelled_ = 0.0F; }

    void Start() override;
    void Update() override;

private:
    // How far along its step the dot is; dots placed together march in step with each other.
    float travelled_ = 0.0F;
};

}  // namespace bobblimo
