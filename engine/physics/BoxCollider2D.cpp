/*
 * Stores a non-negative box size and has the physics shape rebuilt.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include <algorithm>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = {std::max(0.0F, size.x), std::max(0.0F, size.y)};
    ShapeChanged();
}

}  // namespace engine
