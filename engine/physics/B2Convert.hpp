// Conversions between engine vectors and Box2D's; only for engine/physics sources.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "engine/core/Math.hpp"

namespace engine::b2convert {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace engine::b2convert
