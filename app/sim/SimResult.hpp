// What one simulator run produced: the level's end figures, every fired shot and the final field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/SimOptions.hpp"
#include "engine/core/Math.hpp"
#include "game/common/FieldGeometry.hpp"

namespace bobblimo::sim {

struct ShotRecord {
    engine::Vec2 aim;
    std::string color;             // the launcher bubble's colour when it was fired
    std::optional<CellAim> landed;  // the cell it snapped into; none when it never settled
    int destroyed = 0;             // bubbles popped by this shot
    int fell = 0;                  // bubbles that dropped loose
    int score = 0;                 // the score after the shot
    std::string state;             // the phase after the shot
    int frames = 0;                // frames from the press until the shot resolved
};

struct CellRecord {
    int row = 0;
    int col = 0;
    int kind = 0;  // index in the item-kind table
    float x = 0.0F;
    float y = 0.0F;
};

struct SimResult {
    int level = 0;
    std::uint64_t seed = 1;
    std::string goal;
    std::string state;
    int score = 0;
    int stars = 0;
    int movesLeft = 0;
    int combo = 0;
    int targetCount = 0;
    int targetTotal = 0;
    std::int64_t frames = 0;
    double gameSeconds = 0.0;
    std::vector<ShotRecord> shots;
    std::vector<CellRecord> cells;
    int columns = FieldGeometry::kColumns;
    /// Set when a shot left the field's cells and bubbles out of step (exit status 3).
    std::string fieldFault;
    /// The level ended in a win or a loss.
    [[nodiscard]] bool Won() const;
    [[nodiscard]] bool Lost() const;
};

}  // namespace bobblimo::sim
