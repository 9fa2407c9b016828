/*
 * Waits a random time between 10 and 20 seconds, sets the idle trigger, counts it, and repeats
 * without end.
 */
#include "game/levels/cub_in_bubble.hpp"

#include "engine/core/Engine.hpp"

namespace bobblimo {

void cub_in_bubble::Start() { StartCoroutine(Idle()); }

engine::Routine cub_in_bubble::Idle() {
    for (;;) {
        co_await engine::WaitForSeconds{static_cast<float>(engine().random().Range(10, 20))};
        anim = "idle";
        ++idles;
    }
}

}  // namespace bobblimo
