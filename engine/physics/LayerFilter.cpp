/*
 * Tells Box2D whether two fixtures may touch by testing b's layer bit in the ignore row of a's
 * layer.
 */
#include "engine/physics/LayerFilter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const auto* ca = reinterpret_cast<const Collider2D*>(a->GetUserData().pointer);
    const auto* cb = reinterpret_cast<const Collider2D*>(b->GetUserData().pointer);
    // A fixture without a collider has no layer, so it collides by default.
    if (ca == nullptr || cb == nullptr) return true;
    const int la = ca->gameObject().layer();
    const int lb = cb->gameObject().layer();
    return ((*ignore_)[static_cast<std::size_t>(la)] & (1U << static_cast<unsigned>(lb))) == 0;
}

}  // namespace engine
