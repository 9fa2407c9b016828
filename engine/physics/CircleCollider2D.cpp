/*
 * Stores a non-negative radius and has the physics shape rebuilt.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include <algorithm>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::max(0.0F, radius);
    ShapeChanged();
}

}  // namespace engine
