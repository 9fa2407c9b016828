// The small movement component every bubble carries: moves into the launcher, between slots and
// one cell down when the whole field drops.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class Ball;

class bouncer final : public engine::Behaviour {
public:
    /// Raised with the colour name ("RED") once a bubble has entered the launcher.
    static inline engine::Event<const std::string&> OnCharacterAnim;

    float offset = 0.0F;
    std::vector<engine::Ref<Ball>> nearBalls;
    int countNEarBalls = 0;
    engine::Ref<engine::GameObject> Meshes;

    /// Moves the bubble into the launcher at `v` over 0.4 s; it is ready to fire on arrival.
    void bounceToCatapult(engine::Vec3 v);
    /// Moves to `v` over 0.3 s while playing, at once during the win sequence, otherwise not at all.
    void bounceTo(engine::Vec3 v);
    /// Arrival in the launcher: ready to fire, the launcher may animate again.
    void newBall();
    /// Moves the bubble into the free cell below it.
    void dropDown();

    /// The colour flood's step taken from this bubble; the taken bubbles continue on their `Ball`.
    void checkNextNearestColor(std::vector<engine::Ref<Ball>>& b, int counter);
    [[nodiscard]] static bool findInArray(const std::vector<engine::Ref<Ball>>& b, const Ball* destObj);
    static std::vector<engine::Ref<Ball>>& addFrom(const std::vector<engine::Ref<Ball>>& b,
                                                   std::vector<engine::Ref<Ball>>& b2);

private:
    engine::Routine SpriteDelay();
    engine::Routine AnnounceColor();
};

}  // namespace bobblimo
