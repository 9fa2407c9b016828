// Box2D contact filter applying the layer collision matrix to the colliders' current layers.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>

namespace engine {

class LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const std::array<std::uint32_t, 32>& ignore) : ignore_(&ignore) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const std::array<std::uint32_t, 32>* ignore_;
};

}  // namespace engine
