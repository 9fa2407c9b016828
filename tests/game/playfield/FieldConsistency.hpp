// Checks that the field's cells and bubbles agree: every settled bubble's cell holds that bubble,
// and no two bubbles claim one cell.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/Square.hpp"

namespace bobblimo::testing {

/// Settled bubbles are the bubbles on the field layer 9 below "-Ball". Returns a failure that
/// names the first bubble out of step.
inline ::testing::AssertionResult FieldConsistent(const engine::Engine& engine) {
    engine::GameObject* balls = engine.Find("-Ball");
    if (balls == nullptr) return ::testing::AssertionFailure() << "no \"-Ball\" container";
    std::map<const Square*, const Ball*> owners;
    for (engine::Transform* child : balls->transform().children()) {
        const engine::GameObject& obj = child->gameObject();
        const Ball* b = obj.GetComponent<Ball>();
        if (b == nullptr || obj.destroyPending() || obj.layer() != 9 || b->Destroyed() || b->falling) continue;
        const Square* cell = b->square.get();
        if (cell == nullptr) return ::testing::AssertionFailure() << obj.name() << " has no cell";
        if (cell->Busy() != b)
            return ::testing::AssertionFailure() << obj.name() << " points to " << cell->thisName << " (row " << cell->row
                                                 << ", col " << cell->col << ") which holds "
                                                 << (cell->Busy() ? cell->Busy()->gameObject().name() : std::string("nothing"));
        const auto [it, fresh] = owners.emplace(cell, b);
        if (!fresh)
            return ::testing::AssertionFailure() << obj.name() << " and " << it->second->gameObject().name()
                                                 << " share the cell at row " << cell->row << ", col " << cell->col;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace bobblimo::testing
