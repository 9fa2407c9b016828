// The overlap search around every grid cell, asked of the physics only near a bubble.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"

namespace engine {
class Collider2D;
class Engine;
class GameObject;
}  // namespace engine

namespace bobblimo {

class Square;

/// Walks the "Mesh" cells that carry a Square, in tag order, and answers for each what
/// `OverlapCircleAll(cell, radius, mask)` finds. One wide search first lists every collider of
/// the mask near the field; a cell that none of them can reach gets an empty answer without a
/// search of its own. Syncs the physics exactly where a search per cell would have: a bubble
/// changed by the caller (`Changed`) is synced and looked at again when the next cell comes.
class CellProbe {
public:
    CellProbe(engine::Engine& engine, float radius, int mask);
    CellProbe(const CellProbe&) = delete;
    CellProbe& operator=(const CellProbe&) = delete;

    struct Cell {
        Square* square;
        engine::Vec2 position;
    };
    [[nodiscard]] const std::vector<Cell>& cells() const { return cells_; }

    /// Before each cell, in order; a cell whose answer is not wanted is only begun.
    void Begin();
    /// What the search around `cell` finds now (after Begin).
    [[nodiscard]] std::vector<engine::Collider2D*> Find(const Cell& cell);
    /// `object`'s colliders may have moved or grown: the next cell syncs and looks at them.
    void Changed(engine::GameObject& object);

private:
    struct Box {
        engine::Vec2 lo;
        engine::Vec2 hi;
        [[nodiscard]] bool Contains(engine::Vec2 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }
        [[nodiscard]] bool Contains(const Box& b) const { return Contains(b.lo) && Contains(b.hi); }
    };
    [[nodiscard]] Box Reach(const engine::Collider2D& c) const;
    [[nodiscard]] bool MayFind(engine::Vec2 p) const;
    [[nodiscard]] int BucketX(float x) const;
    [[nodiscard]] int BucketY(float y) const;

    engine::Engine& engine_;
    float radius_;
    int mask_;
    std::vector<Cell> cells_;
    std::vector<engine::GameObject*> changed_;
    // Reach boxes filed in square buckets over the cells' extent (counts then indices).
    engine::Vec2 origin_{};
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Box> boxes_;
    std::vector<const engine::Collider2D*> colliders_;  // whose box each is
    std::vector<int> bucketStart_;
    std::vector<int> bucketBoxes_;
    std::vector<Box> late_;  // boxes of changed bubbles that outgrew their filed ones, tested for every cell
    Box all_{{0.0F, 0.0F}, {-1.0F, -1.0F}};  // around every box: a cell outside it is reached by none
    void Cover(const Box& b);
};

}  // namespace bobblimo
