// The service that keeps live particle systems and their generator, and draws them over the sprites.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.hpp"

namespace engine {

class Engine;
class RenderBackend;
class ParticleSystem;

/// Reach it with engine.Service<ParticleLayer>(). Systems join while enabled. Each frame it draws
/// them by sorting layer, then sortingOrder, then larger z first, then the one enabled first,
/// as one renderer overlay at kOverlayOrder (the interface canvases draw from order 0 up).
class ParticleLayer {
public:
    static constexpr int kOverlayOrder = -1000;

    explicit ParticleLayer(Engine& engine);
    ~ParticleLayer();
    ParticleLayer(const ParticleLayer&) = delete;
    ParticleLayer& operator=(const ParticleLayer&) = delete;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    [[nodiscard]] const std::vector<ParticleSystem*>& systems() const { return systems_; }
    /// Seeded from the engine's seed; only particle systems draw from it.
    [[nodiscard]] Random& random() { return random_; }
    /// Systems in drawing order, back to front.
    [[nodiscard]] std::vector<ParticleSystem*> DrawOrder() const;
    /// Draws every live particle through the main camera; nothing without one.
    void Draw(RenderBackend& backend) const;

private:
    Engine* engine_;
    Random random_;
    std::vector<ParticleSystem*> systems_;
    std::vector<std::uint64_t> serials_;
    std::uint64_t nextSerial_ = 1;
    int overlayId_ = 0;
};

}  // namespace engine
