/*
 * Walks the children of the "-Ball" container and follows each settled bubble to its cell and
 * back, returning a description of the first mismatch, so later ones stay unreported until that
 * one is gone. It changes nothing in the field.
 */
#include "app/sim/FieldCheck.hpp"

#include <map>

#include "engine/core/Engine.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/FieldLayers.hpp"

namespace bobblimo::sim {

std::string FieldCheck::Fault(const engine::Engine& engine) {
    engine::GameObject* balls = engine.Find("-Ball");
    if (balls == nullptr) return "no \"-Ball\" container";
    std::map<const Square*, const Ball*> owners;
    for (engine::Transform* child : balls->transform().children()) {
        const engine::GameObject& obj = child->gameObject();
        const Ball* b = obj.GetComponent<Ball>();
        // Bubbles falling, destroyed or off the settled layer may rightly have no matching cell,
        // so they are passed over before the cell is read.
        if (b == nullptr || obj.destroyPending() || obj.layer() != FieldLayers::kBall || b->Destroyed() ||
            b->falling)
            continue;
        const Square* cell = b->square.get();
        if (cell == nullptr) return obj.name() + " has no cell";
        // The link must hold both ways: a cell naming another bubble, or none, is a fault.
        if (cell->Busy() != b)
            return obj.name() + " points to row " + std::to_string(cell->row) + ", col " + std::to_string(cell->col) +
                   " which holds " + (cell->Busy() ? cell->Busy()->gameObject().name() : std::string("nothing"));
        const auto [it, fresh] = owners.emplace(cell, b);
        if (!fresh)
            return obj.name() + " and " + it->second->gameObject().name() + " share the cell at row " +
                   std::to_string(cell->row) + ", col " + std::to_string(cell->col);
    }
    return {};
}

}  // namespace bobblimo::sim
