// A particle emitter: bursts and rate, motion under gravity, size and colour over each particle's life.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/particles/ColorGradient.hpp"
#include "engine/particles/Particle.hpp"

namespace engine {

struct FloatRange {
    float min = 0.0F;
    float max = 0.0F;
};

/// `count` particles at `time` seconds into each emission cycle.
struct ParticleBurst {
    float time = 0.0F;
    int count = 10;
};

/// Every random value comes from the ParticleLayer's generator, seeded from the engine's seed,
/// so effects are repeatable without taking numbers from the game's own sequence.
/// Angles are degrees counter-clockwise from +x, added to the object's world rotation.
class ParticleSystem : public Component {
public:
    // Emission
    float duration = 1.0F;  // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = true;
    float rateOverTime = 0.0F;  // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 100;
    float shapeRadius = 0.0F;  // particles start anywhere in this circle around the object

    // Each particle
    FloatRange startLifetime{1.0F, 1.0F};
    FloatRange startSpeed{1.0F, 1.0F};
    float direction = 90.0F;
    float spread = 360.0F;  // the whole cone, centred on `direction`
    FloatRange startSize{0.2F, 0.2F};
    float sizeAtEnd = 1.0F;  // size multiplier at death, linear from 1 at birth
    FloatRange startRotation{0.0F, 0.0F};
    FloatRange rotationSpeed{0.0F, 0.0F};  // degrees per second
    Vec2 gravity{0.0F, 0.0F};              // world units per second squared
    float drag = 0.0F;                     // fraction of velocity lost per second
    Color startColor = Color::White();
    ColorGradient colorOverLifetime;       // multiplies startColor; empty is white
    /// Picture from the SpriteLibrary; a missing one draws a plain square.
    std::string sprite;
    /// Local: particles move with the object. World: they stay where they were emitted.
    bool worldSpace = true;

    // Drawing order among particle systems (they all draw above the sprites).
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    /// Destroys the object once it has stopped emitting and its last particle has died.
    bool autoDestroy = false;

    ~ParticleSystem() override;

    /// Starts (or restarts) emitting from the beginning of the cycle; live particles stay.
    void Play();
    /// Stops emitting; `clear` also removes the live particles.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    /// Emits `count` particles now (up to maxParticles).
    void Emit(int count);
    /// Advances by `dt` seconds; Update calls it with the frame's game time.
    void Simulate(float dt);

    [[nodiscard]] bool isEmitting() const { return emitting_; }
    [[nodiscard]] bool isPlaying() const { return emitting_ || !particles_.empty(); }
    /// Emitting or holding live particles.
    [[nodiscard]] bool isAlive() const { return isPlaying(); }
    [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
    /// The live particles, moved up to now.
    [[nodiscard]] const std::vector<Particle>& particles() const {
        if (!steps_.empty()) CatchUp();
        return particles_;
    }
    /// Seconds since Play, within the current cycle.
    [[nodiscard]] float time() const { return cycleTime_; }

    /// Where a particle is drawn, its size and colour now.
    [[nodiscard]] Vec2 WorldPosition(const Particle& p) const;
    [[nodiscard]] float SizeOf(const Particle& p) const;
    [[nodiscard]] Color ColorOf(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Spawn();
    void EmitOver(float from, float to);
    /// Applies the steps of motion not yet applied to the particles.
    void CatchUp() const;

    /// One Simulate's motion, kept until the particles are read: ages decide lifetimes and so
    /// must be kept up every step, but where the particles are only matters to whoever draws them.
    struct Step {
        float dt;
        float keep;  // the share of velocity kept after drag
        Vec2 gravity;
    };

    mutable std::vector<Particle> particles_;
    mutable std::vector<Step> steps_;  // steps stepsBase_ onwards
    mutable std::uint32_t stepsBase_ = 0;
    std::uint32_t stepCount_ = 0;
    bool emitting_ = false;
    float cycleTime_ = 0.0F;
    float rateCarry_ = 0.0F;
    bool firstStep_ = false;  // bursts at time 0 still to fire
    bool destroyRequested_ = false;
    bool registered_ = false;
};

}  // namespace engine
