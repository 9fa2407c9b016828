// A box collider of a size centred on the collider's offset, turning with its transform.
#pragma once

#include "engine/physics/Collider2D.hpp"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    [[nodiscard]] Vec2 size() const { return size_; }
    /// Takes effect at once; negative values become 0.
    void SetSize(Vec2 size);
    [[nodiscard]] Shape shape() const override { return {false, size_}; }

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
