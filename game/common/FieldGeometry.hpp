// The field's measures in world units: the grid of cells, the bubbles in it and the walls around it.
// Everything that places, compares or searches bubbles reads them from here.
#pragma once

namespace bobblimo {

struct FieldGeometry {
    // The grid: 11 cells a row; a level's cell array holds 70 rows (the grid builds one more).
    static constexpr int kColumns = 11;
    static constexpr int kRows = 70;
    static constexpr float kCellWidth = 0.67F;
    static constexpr float kCellHeight = 0.58F;
    /// Odd rows sit this far to the right of even ones (a little less than half a cell).
    static constexpr float kRowOffset = 0.33F;
    /// The centre of cell (0, 0) before the field moves: column 0 on the left wall, row 0 under
    /// the top border.
    static constexpr float kFirstCellX = -3.515F;
    static constexpr float kFirstCellY = 6.2F;

    // A bubble.
    /// Its round collider when it falls, and the guide's notion of its size.
    static constexpr float kBubbleRadius = 0.3F;
    /// The side of the square collider a settled bubble is found by.
    static constexpr float kBubbleBox = 0.65F;

    // Neighbourhoods, centre to centre. Next cells are 0.67 apart and the second ring 1.16, so
    // anything between the two finds the same neighbours on a whole grid.
    /// Two settled bubbles touch: one colour group, and one hangs from the other.
    static constexpr float kTouchDistance = 0.9F;
    /// How far each step of the colour match looks (and breakables open, and a bubble's hit spreads).
    static constexpr float kMatchReach = 1.0F;
    /// The radius a bubble's neighbours are looked for in: what it hangs from, lights and clouds
    /// it sets off, bubbles shaken by a landing.
    static constexpr float kNeighbourSearch = 0.5F;

    // The cell a settling shot takes: first one right under it, then the highest free one in a
    // circle that grows by a step each physics step; past the whole-grid radius every cell of the
    // grid takes part. The guide forecasts the landing by the same circles.
    static constexpr float kCellUnder = 0.1F;
    static constexpr float kCellSearchStart = 0.2F;
    static constexpr float kCellSearchStep = 0.2F;
    static constexpr float kWholeGridSearch = 1.5F;

    // The walls. A shot turns at the side lines; the wall bodies stand half a unit outside them.
    static constexpr float kLeftBorder = -3.515F;
    static constexpr float kRightBorder = 3.515F;
    static constexpr float kWallOutside = 0.5F;
    static constexpr float kTopBorderY = 6.6F;   // in the field's frame: it moves with the field
    static constexpr float kBottomBorder = -5.5F;  // below it the game is lost
};

}  // namespace bobblimo
