// A pot at the bottom of the screen: catches falling bubbles with a splash and scores them.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class Pot final : public engine::Behaviour {
public:
    /// At most this many pot pops sound at once.
    static constexpr int kMaxPopSounds = 3;
    static constexpr float kPopSeconds = 0.2F;
    static constexpr float kSplashSeconds = 2.0F;

    int score = 10;
    std::string splashPrefab;

    /// Takes in a falling bubble; anything whose name lacks "ball" passes by.
    void Catch(engine::GameObject& other);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Routine PopSoundDone();
};

}  // namespace bobblimo
