/*
 * Emits particles in timed cycles, ages them on every step and works out their motion only when
 * they are read. Update passes the frame time to Simulate, which removes the dead, records the
 * step's motion, then emits through EmitOver, Emit and Spawn. Each particle's movedTo tells which
 * steps it has had, and CatchUp replays the rest. Step n sits at steps_[n - stepsBase_], so
 * steps_, stepsBase_ and stepCount_ must change together.
 */
#include "engine/particles/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/particles/ParticleLayer.hpp"

namespace engine {

namespace {

float Pick(Random& random, FloatRange range) {
    // A range without width takes no number from the generator, so giving it one shifts the later
    // draws.
    if (range.max <= range.min) return range.min;
    return random.Range(range.min, range.max);
}

// A burst is due when its time lies in (from, to], or at `from` itself on the first step.
bool Due(float at, float from, float to, bool includeFrom) { return (at > from || (includeFrom && at == from)) && at <= to; }

}  // namespace

ParticleSystem::~ParticleSystem() {
    if (registered_) engine().Service<ParticleLayer>().Remove(*this);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    engine().Service<ParticleLayer>().Add(*this);
    registered_ = true;
}

void ParticleSystem::OnDisable() {
    if (registered_) engine().Service<ParticleLayer>().Remove(*this);
    registered_ = false;
}

void ParticleSystem::Play() {
    emitting_ = true;
    cycleTime_ = 0.0F;
    rateCarry_ = 0.0F;
    firstStep_ = true;
    destroyRequested_ = false;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Random& random = engine().Service<ParticleLayer>().random();
    Particle p;
    Vec2 offset;
    if (shapeRadius > 0.0F) {
        const float angle = random.Range(0.0F, 360.0F);
        // The square root spreads particles evenly over the area: with radius 2, a random 0.25
        // lands at distance 1, and that inner circle holds a quarter of the area.
        offset = math::Rotate({shapeRadius * std::sqrt(random.value()), 0.0F}, angle);
    }
    const float heading = direction + transform().rotation() + random.Range(-0.5F, 0.5F) * spread;
    p.position = worldSpace ? transform().position().xy() + offset : offset;
    p.velocity = math::Rotate({Pick(random, startSpeed), 0.0F}, heading);
    p.lifetime = std::max(Pick(random, startLifetime), 1e-3F);
    p.startSize = Pick(random, startSize);
    p.rotation = Pick(random, startRotation);
    p.rotationSpeed = Pick(random, rotationSpeed);
    // Simulate raises stepCount_ before it emits, so a new particle skips the step that has just
    // passed.
    p.movedTo = stepCount_;
    particles_.push_back(p);
}

void ParticleSystem::EmitOver(float from, float to) {
    // A burst at 0.5 fires in the step that ends at 0.5 and not again in the one that starts
    // there.
    for (const ParticleBurst& b : bursts)
        if (Due(b.time, from, to, firstStep_)) Emit(b.count);
    if (rateOverTime > 0.0F) {
        // At 10 per second, a 0.25 s step gives 2.5: two particles now and 0.5 carried, so the
        // next such step emits three.
        rateCarry_ += (to - from) * rateOverTime;
        // A hair of slack, so float drift does not lose the particle due at a whole count.
        const int n = static_cast<int>(std::floor(rateCarry_ + 1e-4F));
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    firstStep_ = false;
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(dt, 0.0F);
    // Move and age the particles already out, then emit the new ones at the emitter.
    const float keep = drag > 0.0F ? std::max(0.0F, 1.0F - drag * dt) : 1.0F;
    for (Particle& p : particles_) p.age += dt;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (particles_.empty()) {
        steps_.clear();
    } else {
        // Gravity and drag are saved with the step, so changing them later leaves motion already
        // recorded as it was.
        steps_.push_back({dt, keep, gravity});
        // Steps every live particle has had already are let go now and then.
        const std::uint32_t oldest = particles_.front().movedTo;
        // Erasing keeps the order and Spawn appends, so the front particle has the smallest
        // movedTo.
        if (oldest - stepsBase_ >= 64) {
            steps_.erase(steps_.begin(), steps_.begin() + (oldest - stepsBase_));
            stepsBase_ = oldest;
        }
    }
    ++stepCount_;
    if (steps_.empty()) stepsBase_ = stepCount_;

    if (emitting_) {
        const float cycle = std::max(duration, 1e-3F);
        float from = cycleTime_;
        float left = dt;
        // A looping cycle restarts its bursts each time round.
        for (int guard = 0; guard < 64; ++guard) {
            const float to = from + left;
            // With a looping 1 s cycle, a dt of 2.5 emits over 0 to 1 twice, then 0 to 0.5.
            // Landing exactly on the end also goes round, so bursts at time 0 fire within the same
            // step.
            if (to < cycle || (!looping && to <= cycle)) {
                EmitOver(from, to);
                cycleTime_ = to;
                break;
            }
            EmitOver(from, cycle);
            left = to - cycle;
            if (!looping) {
                emitting_ = false;
                cycleTime_ = cycle;
                break;
            }
            from = 0.0F;
            firstStep_ = true;
            cycleTime_ = 0.0F;
        }
        if (!looping && cycleTime_ >= cycle) emitting_ = false;
    }

    // Tested after emission, so particles born in the final step still keep the object alive.
    if (autoDestroy && !isAlive() && !destroyRequested_) {
        destroyRequested_ = true;
        engine().Destroy(gameObject());
    }
}

void ParticleSystem::CatchUp() const {
    // The same sums in the same order as moving every particle on every step.
    for (Particle& p : particles_) {
        for (std::uint32_t i = p.movedTo; i < stepCount_; ++i) {
            const Step& step = steps_[i - stepsBase_];
            // Velocity is updated before position; swapping them would change every path.
            p.velocity += step.gravity * step.dt;
            p.velocity *= step.keep;
            p.position += p.velocity * step.dt;
            p.rotation += p.rotationSpeed * step.dt;
        }
        p.movedTo = stepCount_;
    }
    steps_.clear();
    stepsBase_ = stepCount_;
}

void ParticleSystem::Update() { Simulate(engine().time().deltaTime()); }

Vec2 ParticleSystem::WorldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().TransformPoint(Vec3(p.position, 0.0F)).xy();
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = math::Clamp01(p.life());
    // With startSize 0.2 and sizeAtEnd 0.5, half a life gives 0.2 * 0.75 = 0.15.
    return p.startSize * (1.0F + (sizeAtEnd - 1.0F) * t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const Color g = colorOverLifetime.Evaluate(math::Clamp01(p.life()));
    return {startColor.r * g.r, startColor.g * g.g, startColor.b * g.b, startColor.a * g.a};
}

}  // namespace engine
