// The grid builder of the game scene: builds the cells, lays out the level's bubbles, answers cell
// lookups and neighbourhoods, and moves the field so its lowest bubbles sit at a fixed height.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/levels/LevelData.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/common/ItemColor.hpp"
#include "game/common/ItemKind.hpp"

namespace bobblimo {

class Ball;
class Square;

class creatorBall final : public engine::Behaviour {
public:
    static constexpr int columns = FieldGeometry::kColumns;
    static constexpr int rows = FieldGeometry::kRows;
    static inline engine::Ref<creatorBall> Instance;
    /// Colours for the next launcher bubbles, first made first; when empty they are drawn from
    /// the colours on the field. A colour gone from the field is still changed once it reaches
    /// the launcher.
    static inline std::deque<ItemColor> launcherColours;

    // Scene values, set by the scene builder.
    std::string ball_hd;     // bubble template name
    std::string thePrefab;   // cell template name
    std::string targetStarTemplate = "Prefabs/TargetStar";
    /// The scene that a failed level load returns to.
    std::string mapSceneName = "map";

    std::string ball;  // the template every bubble is copied from (ball_hd at start)
    engine::Ref<engine::GameObject> Meshes;  // "-Ball"
    std::vector<engine::Ref<Square>> squares;
    int lastRow = 0;
    float offsetStep = FieldGeometry::kRowOffset;
    std::array<int, LevelData::kCells> map{};
    int maxCols = 0;
    int maxRows = 0;
    bool levelMoving = false;
    int firstCol = 0;
    int lastCol = 0;
    /// False when the level could not be loaded; the scene is then left.
    bool levelLoaded = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Creates rows 0..70 of 11 cells under "-Meshes", then switches the grid colliders off.
    void createMesh();
    /// Appends one row of cells below the last one.
    void AddMesh();
    /// Creates the level's bubbles (and the top-row goal markers) from a cell array.
    void LoadMap(const std::array<int, LevelData::kCells>& pMap);
    /// Creates one bubble at `vec`; `itemKind` null picks the Simple kind of the colour.
    Ball* createBall(engine::Vec3 vec, ItemColor color, bool newball, int row, const ItemKind* itemKind = nullptr);
    /// Eleven random-coloured bubbles at the positions of row `j`.
    void createRow(int j);

    /// Clamped lookup: out-of-range rows and columns give edge cells. Null before the grid exists.
    [[nodiscard]] Square* GetSquare(int row, int col) const;
    /// The cells of a rectangle, x the column and y the row, from origin to section both included.
    [[nodiscard]] std::vector<Square*> GetSquares(engine::Vec2 section, engine::Vec2 origin, bool withEmpty) const;
    /// The cell and its neighbours (radius 1); each further radius adds one ring. Skips positions
    /// outside the grid's cells (rows below the level's own count included).
    [[nodiscard]] std::vector<Square*> GetSquaresAround(const Square& sq, int radius);
    void InitRanges(const Square& sq, int radius);

    void EnableGridCollidersAroundSquare(const Square& sq);
    void EnableGridColliders();
    /// Switches off the cell colliders of every row but the top one (all stay on for Round levels).
    void OffGridColliders();

    void MoveLevelDown();
    void MoveLevelUp();
    /// The field move: brings the lowest bubble to y 0.2 (in game) or 1.2.
    engine::Routine MoveUpDownCor(bool inGameCheck, std::function<void()> callback = {});
    /// Links every cell to the bubble found at its position.
    engine::Routine getBallsForMesh();

    /// What settling in cell `cell` would do now: the colour match and the fall that follow a
    /// settled shot, by the very rules a shot meets, the field left as it is. Power-ups, lights and
    /// breakables that a landing sets off are not counted.
    struct LandingOutcome {
        int touching = 0;  // bubbles it would match found within touch distance of the cell
        int popped = 0;    // what its group pops, itself not counted; 0 when the group is too small
        int dropped = 0;   // what is then left hanging from nothing
    };
    /// What what-ifs asked of a field that has not changed in between may share: the field's
    /// bubbles (FieldBubbles::All) and what each one's neighbour search finds (Ball::FoundAround;
    /// for a bubble on the settled layer the list stays where it is while the scan stands).
    struct FieldScan {
        std::vector<engine::GameObject*> bubbles;
        std::function<const std::vector<engine::Ref<Ball>>&(const Ball&)> found;
    };
    [[nodiscard]] LandingOutcome WhatIfLanded(const Square& cell, ItemColor colour, bool anyColour,
                                              const FieldScan* scan = nullptr) const;

    [[nodiscard]] ItemColor GetRandomColor();
    [[nodiscard]] const ItemKind* GetItemKindByColor(ItemColor color) const;

    /// Centre of cell (r, c) from the builder's own position, in the field's frame.
    [[nodiscard]] engine::Vec3 CellPosition(int r, int c) const;
    /// Where cell (r, c) is in the world now.
    [[nodiscard]] engine::Vec3 CellWorldPosition(int r, int c) const;

private:
    /// `meshes`: the cells' container, looked up once per batch.
    Square* MakeCell(int r, int c, bool worldPlacement, std::size_t& meshesTagged, engine::GameObject* meshes);
    void LeaveAfterFailedLoad(const std::string& message);
    [[nodiscard]] engine::GameObject* MeshesContainer() const;
    [[nodiscard]] float TopBorderY() const;
    float cellWidth_ = FieldGeometry::kCellWidth;
    float cellHeight_ = FieldGeometry::kCellHeight;
};

}  // namespace bobblimo
