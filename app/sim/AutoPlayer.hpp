// The built-in player: aims to try, and the worth of an aim read from the aiming line's own
// prediction (the bubble or top cell it would reach) and the field as it stands.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"

namespace bobblimo {
class ItemKind;
class LevelEditorBase;
}  // namespace bobblimo

namespace bobblimo::sim {

class LandingMemo;

class AutoPlayer {
public:
    /// Aim points swept left wall → top → right wall, all above the guide's lowest line.
    [[nodiscard]] static std::vector<engine::Vec2> Candidates();
    /// The worth of the aim the guide has just predicted: bubbles popped and dropped first, then
    /// same-coloured neighbours of the landing cell, all as the game's own rules count them (the
    /// grid's what-if query, through the sweep's memo). 0 when the guide predicts nothing.
    [[nodiscard]] static int Value(LandingMemo& memo);
    /// The index of a bubble's kind in the item table (0 when it is not there).
    [[nodiscard]] static int KindIndex(const LevelEditorBase& settings, const ItemKind& kind);
};

}  // namespace bobblimo::sim
