// A box collider of a size centred on the collider's offset, turning with its transform.
#pragma once

#include <algorithm>

#include "engine/physics/Collider2D.hpp"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    /// Made with its shape, so it joins the physics once, as it is (a change there remakes it).
    BoxCollider2D(Vec2 size, bool trigger) : size_{std::max(0.0F, size.x), std::max(0.0F, size.y)} {
        SetIsTrigger(trigger);
    }
    [[nodiscard]] Vec2 size() const { return size_; }
    /// Takes effect at once; negative values become 0.
    void SetSize(Vec2 size);
    [[nodiscard]] Shape shape() const override { return {false, size_}; }

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
