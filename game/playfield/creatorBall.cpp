/*
 * Builds the field of a level and answers questions about it. Start loads the level, then makes
 * the cells, fills them from the map, links neighbouring bubbles and lastly binds each bubble to
 * the cell it lies on; each step uses what the one before left behind. Cells stand in `squares`
 * row by row, so the one at row r, column c has index columns * r + c, and the lookups rely on
 * that. Later calls add bubbles and rows, move the field, or work out what a shot would bring down
 * without changing anything.
 */
#include "game/playfield/creatorBall.hpp"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/core/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/playfield/FieldLayers.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/CellProbe.hpp"
#include "game/playfield/FieldBubbles.hpp"
#include "game/playfield/GetSquaresParameters.hpp"
#include "game/playfield/LockLevelRounded.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/SoundBase.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

// The first one to wake stays the shared instance; a later one destroys its whole object, not just
// this component.
void creatorBall::Awake() {
    if (!Instance) {
        Instance = this;
    } else if (Instance.get() != this) {
        engine().Destroy(gameObject());
    }
}

// The test keeps a discarded duplicate from clearing the handle of the one in use.
void creatorBall::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void creatorBall::Start() {
    // createBall needs both the template name and the bubbles' parent, so they are set before
    // anything is loaded.
    ball = ball_hd;
    Meshes = engine().Find("-Ball");

    const LevelEditorBase* settings = LevelEditorBase::THIS;
    if (settings == nullptr) {
        LeaveAfterFailedLoad("the game settings are not loaded");
        return;
    }
    auto source = [this](const std::string& path) { return engine().resources().LoadText(path); };
    // The loader reports the level's size through the callback. maxRows and maxCols bound
    // GetSquare and GetSquares, so they must be set before either is used.
    const LevelLoadResult loaded = LevelData::LoadLevel(
        [this](int pRows, int pCols) {
            maxRows = pRows;
            maxCols = pCols;
        },
        engine().store(), source, settings->items, engine().random());
    if (mainscript* controller = mainscript::Instance.get()) controller->currentLevel = loaded.level;
    if (!loaded.ok) {
        LeaveAfterFailedLoad(loaded.Describe());
        return;
    }
    levelLoaded = true;

    if (LevelData::GetTarget() == TargetType::Round) {
        if (engine::GameObject* top = engine().Find("TopBorder")) {
            // Taken off its parent, the border no longer moves along with the field.
            top->transform().SetParent(nullptr, true);
            if (auto* sprite = top->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
            // Shots fly through it here, so the guide must too; and a bubble cut loose above the
            // field must fall past it instead of coming to rest on a wall no one sees.
            for (engine::Collider2D* wall : top->GetComponents<engine::Collider2D>()) wall->SetEnabled(false);
        }
        if (engine::GameObject* meshes = MeshesContainer()) {
            // The container is raised before the cells are made; they are placed in its frame, so
            // they come out 3 higher too.
            meshes->transform().Translate({0.0F, 3.0F, 0.0F});
            meshes->AddComponent<LockLevelRounded>();
        }
        GameEvent::SetGameStatus(GameState::PrePlayBanner);
    } else {
        // The opening move starts with a 0.1 s wait, so the cells and bubbles made below are there
        // by the time it looks for the lowest one.
        StartCoroutine(MoveUpDownCor(true));
    }
    createMesh();
    // Needs createMesh first, since bubbles are placed at the positions of the cells.
    LoadMap(LevelData::map);
    if (mainscript* controller = mainscript::Instance.get()) controller->connectNearBallsGlobal();
    StartCoroutine(getBallsForMesh());
}

// Ends the attempt instead of leaving a half-built field: a notice is stored for the map scene,
// which is then loaded if it exists.
void creatorBall::LeaveAfterFailedLoad(const std::string& message) {
    levelLoaded = false;
    engine().log().Error("The level could not be built: " + message);
    // The player sees it on the map.
    const int level = engine().store().GetInt(StoreKeys::OpenLevel, 1);
    engine().store().SetString(StoreKeys::MapNotice, "Level " + std::to_string(level) + " could not be loaded");
    if (engine().scenes().Has(mapSceneName)) {
        engine().scenes().LoadScene(mapSceneName);
        return;
    }
    engine().log().Error("No \"" + mapSceneName + "\" scene to return to; the game scene ends");
    // Only objects without a parent are destroyed, as their children go with them; the one
    // carrying the sound stays.
    for (const auto& object : engine().objects())
        if (object->transform().parent() == nullptr && !object->GetComponent<SoundBase>()) engine().Destroy(*object);
}

engine::GameObject* creatorBall::MeshesContainer() const { return engine().Find("-Meshes"); }

// Odd rows are shifted right by offsetStep. Row 1, column 2 lies at origin.x + offsetStep + 2 *
// cellWidth_, one cellHeight_ below the origin.
engine::Vec3 creatorBall::CellPosition(int r, int c) const {
    const engine::Vec3 origin = transform().position();
    const float rowOffset = (r % 2 == 0) ? 0.0F : offsetStep;
    return {origin.x + rowOffset + cellWidth_ * static_cast<float>(c), origin.y - cellHeight_ * static_cast<float>(r),
            origin.z};
}

// Appends to `squares`, so callers must make cells row by row and from left to right, or the index
// no longer matches row and column. The running count is the caller's and goes up here.
Square* creatorBall::MakeCell(int r, int c, bool worldPlacement, std::size_t& meshesTagged, engine::GameObject* meshes) {
    engine::GameObject* cell = engine().Instantiate(thePrefab);
    if (cell == nullptr) return nullptr;
    if (meshes != nullptr) cell->transform().SetParent(&meshes->transform(), false);
    const engine::Vec3 p = CellPosition(r, c);
    // A row added later is placed in the field's own frame, so it lines up with the rows above
    // even after the field has moved.
    if (worldPlacement && meshes == nullptr) cell->transform().SetPosition(p);
    else cell->transform().SetLocalPosition(p);
    cell->transform().SetLocalScale({cellWidth_, cellHeight_, 1.0F});
    cell->SetTag("Mesh");
    cell->SetLayer(FieldLayers::kMesh);
    // Numbered by the live cells tagged "Mesh", counted once per batch rather than per cell.
    if (cell->activeInHierarchy() && !cell->destroyPending()) ++meshesTagged;
    cell->SetName(cell->name() + std::to_string(meshesTagged));
    auto* square = cell->GetComponent<Square>();
    if (square == nullptr) square = &cell->AddComponent<Square>();
    // Copied again because the cell has just been renamed, and the component may have read the
    // earlier name.
    square->thisName = cell->name();
    square->row = r;
    square->col = c;
    square->offset = (r % 2 == 0) ? 0.0F : offsetStep;
    squares.emplace_back(square);
    lastRow = r;
    return square;
}

void creatorBall::createMesh() {
    std::size_t tagged = engine().CountGameObjectsWithTag("Mesh");
    // A new cell is never found by that name: the container stays the same for the batch.
    engine::GameObject* meshes = MeshesContainer();
    // The row loop includes `rows` itself, so there is one more row of cells than the map fills,
    // an empty one at the bottom.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c < columns; ++c) MakeCell(r, c, false, tagged, meshes);
    OffGridColliders();
}

// Adds one row below the lowest. The new row's parity decides its shift, so the pattern of shifted
// rows carries on.
void creatorBall::AddMesh() {
    const int r = lastRow + 1;
    std::size_t tagged = engine().CountGameObjectsWithTag("Mesh");
    engine::GameObject* meshes = MeshesContainer();
    for (int c = 0; c < columns; ++c) MakeCell(r, c, true, tagged, meshes);
    lastRow = r;
}

// A code is an index into the settings' item list. 0 leaves the cell empty, except in the first
// row of a Top level, where it puts a target star; codes outside the list are passed over.
void creatorBall::LoadMap(const std::array<int, LevelData::kCells>& pMap) {
    map = pMap;
    const LevelEditorBase* settings = LevelEditorBase::THIS;
    const int kinds = settings != nullptr ? static_cast<int>(settings->items.size()) : 0;
    const bool top = LevelData::GetTarget() == TargetType::Top;
    const bool round = LevelData::GetTarget() == TargetType::Round;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const int code = pMap[static_cast<std::size_t>(columns * i + j)];
            if (code == 0 && i == 0 && top) {
                if (Square* sq = GetSquare(0, j))
                    engine().Instantiate(targetStarTemplate, sq->transform().position());
            } else if (code >= 1 && code < kinds) {
                const ItemKind& kind = settings->items[static_cast<std::size_t>(code)];
                // A Round field is set six rows lower, but the bubble is still told its map row
                // `i`.
                const int placedRow = round ? i + 6 : i;
                const engine::Vec3 at = CellWorldPosition(placedRow, j);
                createBall(at, kind.color, false, i, &kind);
            }
        }
    }
}

// Prefers the live cell, which has moved with the field. A place without one is worked out and
// carried through the container's frame.
engine::Vec3 creatorBall::CellWorldPosition(int r, int c) const {
    const auto index = static_cast<std::size_t>(columns * r + c);
    if (index < squares.size() && squares[index]) return squares[index]->transform().position();
    const engine::GameObject* meshes = MeshesContainer();
    return meshes != nullptr ? meshes->transform().TransformPoint(CellPosition(r, c)) : CellPosition(r, c);
}

// The colour is settled first, then the object is made, given its kind and set up. A launcher
// bubble takes a queued colour if there is one, otherwise a random one from those in play, or from
// the level's colours when none are listed. A field bubble keeps the colour asked for unless that
// is `random`.
Ball* creatorBall::createBall(engine::Vec3 vec, ItemColor color, bool newball, int row, const ItemKind* itemKind) {
    if (color == ItemColor::random && !newball) {
        color = GetRandomColor();
    } else if (newball && !launcherColours.empty()) {
        color = launcherColours.front();
        launcherColours.pop_front();
    } else if (newball) {
        const auto& inPlay = mainscript::colorsDict;
        const auto& pool = inPlay.empty() ? LevelData::colorsDict : inPlay;
        if (!pool.empty()) {
            // The number is tried as a key first. With keys 0 and 2 left, a draw of 1 finds no key
            // and takes the entry at position 1, so gaps in the keys do no harm.
            const int k = engine().random().Range(0, static_cast<int>(pool.size()));
            const auto it = pool.find(k);
            color = it != pool.end() ? it->second : std::next(pool.begin(), k)->second;
        }
    }

    engine::GameObject* obj = engine().Instantiate(ball);
    if (obj == nullptr) return nullptr;
    if (Meshes) obj->transform().SetParent(&Meshes->transform(), true);
    // Only x and y come from the caller; the depth stays the object's own.
    obj->transform().SetPosition({vec.x, vec.y, obj->transform().position().z});
    Ball* b = obj->GetComponent<Ball>();
    if (b == nullptr) {
        engine().log().Error("The bubble template \"" + ball + "\" has no Ball component");
        engine().Destroy(*obj);
        return nullptr;
    }

    const ItemKind* kind = itemKind;
    // A plain random item has no look of its own, so the kind is looked up by the colour just
    // chosen. A random item of a special type keeps its kind.
    if (kind == nullptr || (kind->color == ItemColor::random && kind->itemType == ItemTypes::Simple)) {
        kind = GetItemKindByColor(color);
    }
    if (kind != nullptr) {
        b->SetItemKind(kind);
        if (kind->itemType == ItemTypes::Extra) b->powerUp = kind->powerUp;
        if (kind->itemType == ItemTypes::Rotation) obj->SetTag("centerball");
        // Comes after the "centerball" tag, so a kind with a tag of its own replaces that one.
        if (!kind->tag.empty()) obj->SetTag(kind->tag);
        b->AddPrefab();
    }
    obj->SetName(obj->name() + std::to_string(engine().CountGameObjectsWithTag("Ball")));
    b->SetupBall(newball, row, kind);
    return b;
}

void creatorBall::createRow(int j) {
    for (int c = 0; c < columns; ++c) createBall(CellWorldPosition(j, c), ItemColor::random, false, 1, nullptr);
}

// Out-of-range positions are pulled to the nearest edge: with maxRows 10, row 12 gives row 9 and
// column -1 gives column 0. Null therefore means an empty field or a cell that is gone, not a
// position outside it.
Square* creatorBall::GetSquare(int row, int col) const {
    if (squares.empty()) return nullptr;
    row = std::clamp(row, 0, std::max(0, maxRows - 1));
    col = std::clamp(col, 0, std::max(0, maxCols - 1));
    const auto index = static_cast<std::size_t>(columns * row + col);
    return index < squares.size() ? squares[index].get() : nullptr;
}

// `x` counts columns and `y` rows, and the walk runs from `origin` towards `section`.
std::vector<Square*> creatorBall::GetSquares(engine::Vec2 section, engine::Vec2 origin, bool withEmpty) const {
    section.x = std::clamp(section.x, 0.0F, static_cast<float>(maxCols));
    section.y = std::clamp(section.y, 0.0F, static_cast<float>(maxRows));
    const auto rowsLoop = GetSquaresParameters::Between(static_cast<int>(origin.y), static_cast<int>(section.y));
    const auto colsLoop = GetSquaresParameters::Between(static_cast<int>(origin.x), static_cast<int>(section.x));
    std::vector<Square*> out;
    for (int r = rowsLoop.start; rowsLoop.Going(r); r += rowsLoop.step) {
        for (int c = colsLoop.start; colsLoop.Going(c); c += colsLoop.step) {
            Square* sq = GetSquare(r, c);
            if (sq == nullptr) continue;
            if (!withEmpty && sq->Busy() == nullptr) {
                Square* left = GetSquare(r, c - 1);
                if (left != nullptr && left->Busy() != nullptr) sq = left;
            }
            out.push_back(sq);
        }
    }
    return out;
}

// Gives the columns touched in a row of the other shift. For column 4 and radius 1 that is 3 to 4
// from an unshifted cell and 4 to 5 from a shifted one. The result goes into the firstCol and
// lastCol members, so read them before the next call.
void creatorBall::InitRanges(const Square& sq, int radius) {
    firstCol = sq.col - radius;
    lastCol = sq.col;
    if (sq.offset > 0.0F) {
        firstCol = sq.col;
        lastCol = sq.col + radius;
    }
}

std::vector<Square*> creatorBall::GetSquaresAround(const Square& sq, int radius) {
    // Every cell that exists counts, not only the level's declared rows: a Round field sits six
    // rows below them and shots settle below them, and a power-up there must still reach its own
    // cell (a blast that misses it leaves a spent power-up bubble that no turn can get past).
    const int rowLimit = std::max(maxRows, lastRow + 1);
    const int colLimit = std::max(maxCols, columns);
    std::vector<Square*> result;
    auto around = [this, rowLimit, colLimit](const Square& centre) {
        std::vector<Square*> found;
        for (int r = centre.row - 1; r <= centre.row + 1; ++r) {
            if (r < 0 || r >= rowLimit) continue;
            // The row's first cell stands for the whole row: its shift is compared with the
            // centre's, and a row whose first cell is gone is skipped.
            const auto rowStart = static_cast<std::size_t>(columns * r);
            if (rowStart >= squares.size() || !squares[rowStart]) continue;
            int from = centre.col - 1;
            int to = centre.col + 1;
            if (squares[rowStart]->offset != centre.offset) {
                InitRanges(centre, 1);
                from = firstCol;
                to = lastCol;
            }
            for (int c = from; c <= to; ++c) {
                if (c < 0 || c >= colLimit) continue;
                const auto index = rowStart + static_cast<std::size_t>(c);
                if (index < squares.size() && squares[index]) found.push_back(squares[index].get());
            }
        }
        return found;
    };
    // The first ring includes the centre, so away from the edges it gives 3 + 2 + 2 = 7 cells.
    result = around(sq);
    for (int pass = 1; pass < radius; ++pass) {
        // A copy, because `result` grows inside the loop. Every pass adds the neighbours of all
        // cells so far, each once: radius 2 gives 7 + 12 = 19 cells in the open.
        const std::vector<Square*> before = result;
        for (Square* cell : before)
            for (Square* n : around(*cell))
                if (std::find(result.begin(), result.end(), n) == result.end()) result.push_back(n);
    }
    return result;
}

void creatorBall::EnableGridCollidersAroundSquare(const Square& sq) {
    for (Square* cell : GetSquaresAround(sq, 1))
        if (cell->boxCollider) cell->boxCollider->SetEnabled(true);
}

void creatorBall::EnableGridColliders() {
    for (const auto& cell : squares)
        if (cell && cell->boxCollider) cell->boxCollider->SetEnabled(true);
}

// Row 0 keeps its colliders, and a Round level keeps all of them. Elsewhere they are off until
// EnableGridCollidersAroundSquare or EnableGridColliders switches them on.
void creatorBall::OffGridColliders() {
    if (LevelData::GetTarget() == TargetType::Round) return;
    for (const auto& cell : squares)
        if (cell && cell->row != 0 && cell->boxCollider && cell->boxCollider->enabled())
            cell->boxCollider->SetEnabled(false);
}

void creatorBall::MoveLevelDown() { StartCoroutine(MoveUpDownCor(true)); }

void creatorBall::MoveLevelUp() {
    engine().log().Info("move up");
    StartCoroutine(MoveUpDownCor(false));
}

// Without a border the answer is the lowest float, so the move below never sees the border as high
// and a downward in-game move stops after its first step.
float creatorBall::TopBorderY() const {
    const mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr || !controller->TopBorder) return std::numeric_limits<float>::lowest();
    return controller->TopBorder->transform().position().y;
}

// Finds the lowest bubble that counts and shifts the container by the distance that follows from
// it. `inGameCheck` moves the field either way as needed; without it the status goes to
// WaitForPopup and only bubbles below -1.3 count.
engine::Routine creatorBall::MoveUpDownCor(bool inGameCheck, std::function<void()> /*callback*/) {
    co_await engine::WaitForSeconds{0.1F};
    if (!inGameCheck) GameEvent::SetGameStatus(GameState::WaitForPopup);
    levelMoving = true;
    if (mainscript* controller = mainscript::Instance.get()) controller->BlockGame(ItemColor::None);

    bool taken = false;
    bool lowBubble = false;
    float lowest = std::numeric_limits<float>::max();
    if (Meshes) {
        // With the border above 5, bubbles of any height count, and those at -1.3 or lower also
        // call for a new row. With a lower border only bubbles below -0.3 count, and each of them
        // calls for one.
        const bool topHigh = TopBorderY() > 5.0F;
        for (engine::Transform* child : Meshes->transform().children()) {
            if (child == nullptr) continue;
            const float y = child->position().y;
            bool take = false;
            if (inGameCheck) {
                if (const Ball* b = child->gameObject().GetComponent<Ball>(); b != nullptr && b->Destroyed()) continue;
                if (y > -1.3F && topHigh) {
                    take = true;
                } else if (y < -0.3F) {
                    take = true;
                    lowBubble = true;
                }
            } else {
                take = y < -1.3F;
            }
            if (take) {
                taken = true;
                lowest = std::min(lowest, y);
            }
        }
    }

    engine::GameObject* meshes = MeshesContainer();
    if (taken && meshes != nullptr) {
        if (lowBubble) AddMesh();
        // A lowest bubble at -3.3 gives 1.5 + 2 = 3.5 upwards, one at 2 gives 1.5 - 3.3 = -1.8
        // downwards. A bubble carried along ends at 0.2 either way, or at 1.2 with the 2.5 of the
        // other mode.
        const float amount = (inGameCheck ? 1.5F : 2.5F) + (-1.3F - lowest);
        const engine::Vec3 start = meshes->transform().position();
        const engine::Vec3 goal = start + engine::Vec3{0.0F, amount, 0.0F};
        const bool down = amount < 0.0F;
        const engine::Vec2 screen = engine().screenSize();
        const float stopAt = (screen.x == 1125.0F && screen.y == 2436.0F) ? 7.1F : 6.0F;
        const double startedAt = engine().time().time();
        float speed = 0.5F;
        engine::Ref<engine::GameObject> field = meshes;
        // Moved by the step of each frame rather than placed: a Round field also shifts itself
        // while it turns about its centre, and the two must add up.
        engine::Vec3 moved{};
        while (field) {
            // The divisor grows while the move runs, which slows it towards the end. After t
            // seconds it is about 0.5 + t / 1.5, so progress reaches 1 at t = 1.5 whatever the
            // distance.
            speed += engine().time().deltaTime() / 1.5F;
            const float progress = static_cast<float>(engine().time().time() - startedAt) / speed;
            const engine::Vec3 due = engine::Vec3::Lerp(start, goal, std::min(progress, 1.0F)) - start;
            field->transform().Translate(due - moved);
            moved = due;
            if (progress >= 1.0F) break;
            // Going down, the border's height can end the move before the goal is reached, so the
            // top of the field does not sink further into the screen.
            if (down && inGameCheck && TopBorderY() <= stopAt) break;
            co_await engine::NextFrame{};
        }
    }

    levelMoving = false;
    // Only a move that finds WaitForPopup here passes on to the banner; an in-game move in another
    // phase leaves the status alone.
    if (GameEvent::GameStatus() == GameState::WaitForPopup) GameEvent::SetGameStatus(GameState::PrePlayBanner);
}

engine::Routine creatorBall::getBallsForMesh() {
    {
        // The inner block ends the probe before the wait below, so it is not held across frames.
        CellProbe probe(engine(), 0.2F, FieldLayers::Mask(FieldLayers::kBall));
        for (const CellProbe::Cell& cell : probe.cells()) {
            probe.Begin();
            for (engine::Collider2D* hit : probe.Find(cell)) {
                if (Ball* b = hit->gameObject().GetComponent<Ball>()) {
                    cell.square->SetBusy(b);
                    // SetBusy may have reshaped the bubble's collider, so the probe is told before
                    // it searches the next cell.
                    probe.Changed(b->gameObject());
                }
            }
        }
    }
    co_await engine::WaitForSeconds{0.5F};
}

// Plays a landing through without touching the field: first the colour group, then the bubbles
// that would hang loose without it. With a scan the neighbour lists come from there, otherwise
// they are searched for afresh.
creatorBall::LandingOutcome creatorBall::WhatIfLanded(const Square& cell, ItemColor colour, bool anyColour,
                                                      const FieldScan* scan) const {
    LandingOutcome out;
    engine::Engine& e = engine();
    const Ball::ColourGroup match =
        Ball::FindColourGroup(e, cell.transform().position().xy(), colour, anyColour, nullptr);
    out.touching = match.touching;
    // The landing bubble is not among the members, hence the + 1: were the minimum 3, two members
    // would do. A group that is too small reports only what it touches.
    if (match.members.size() + 1 < Ball::MatchMinimum(anyColour)) return out;
    std::vector<const Ball*> popped;
    // Bubbles that survive a pop help to reach the minimum but are not counted as popped, and they
    // stay in the field for the sweep.
    for (const engine::Ref<Ball>& b : match.members)
        if (b && !b->KeptByAPop()) popped.push_back(b.get());
    out.popped = static_cast<int>(popped.size());
    // The sweep needs the controller; without one the popped count stands and the dropped count
    // stays 0.
    const mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr) return out;

    // The sweep sees the field without the popped group, as it would once those have gone; what
    // it finds loose is taken off too, as falling takes it off the field. Only how many fall
    // counts: they are kept in address order, quick to search.
    std::vector<const Ball*> fallen;
    const auto in = [](const std::vector<const Ball*>& list, const Ball& b) {
        return std::find(list.begin(), list.end(), &b) != list.end();
    };
    const auto hasFallen = [&fallen](const Ball& b) { return std::binary_search(fallen.begin(), fallen.end(), &b); };
    const auto isPopped = [&](const Ball& b) { return in(popped, b); };
    // Each list is worked out once per bubble. Entries of an unordered_map stay where they are
    // when others are added, so the references handed to the sweep remain valid. The lists leave
    // out popped bubbles only, as that set is fixed by now; fallen ones are asked for separately
    // because their number still grows.
    std::unordered_map<const Ball*, std::vector<engine::Ref<Ball>>> neighbours;
    const Ball::FallView view{
        [&](const Ball& b) -> const std::vector<engine::Ref<Ball>>& {
            // A settled bubble's search list stays put while the scan stands: when the neighbour
            // rule would keep it whole it serves as it is, with no copy.
            if (scan != nullptr && b.gameObject().layer() == FieldLayers::kBall) {
                const std::vector<engine::Ref<Ball>>& found = scan->found(b);
                if (Ball::NeighboursAmongKeepsAll(found, isPopped)) return found;
            }
            auto it = neighbours.find(&b);
            if (it == neighbours.end())
                it = neighbours
                         .emplace(&b, scan != nullptr ? Ball::NeighboursAmong(scan->found(b), isPopped)
                                                      : Ball::NeighboursOf(e, b, isPopped))
                         .first;
            return it->second;
        },
        [&](const Ball& b) { return isPopped(b) || hasFallen(b); }};
    std::vector<engine::Ref<Ball>> held;
    Ball::SweepLoose(*controller, scan != nullptr ? scan->bubbles : FieldBubbles::All(e), held, view,
                     [&](const std::vector<engine::Ref<Ball>>& group) {
        for (const engine::Ref<Ball>& b : group) {
            if (!b) continue;
            // Inserting at the lower bound keeps the list sorted, which hasFallen's binary search
            // depends on, and a bubble reported in two groups is counted once.
            const auto at = std::lower_bound(fallen.begin(), fallen.end(), b.get());
            if (at == fallen.end() || *at != b.get()) fallen.insert(at, b.get());
        }
    });
    out.dropped = static_cast<int>(fallen.size());
    return out;
}

// Picks by position, not by key, so gaps in the keys do not matter. With no colours in the level
// it returns `random` itself, which callers must be ready for.
ItemColor creatorBall::GetRandomColor() {
    const auto& set = LevelData::colorsDict;
    if (set.empty()) return ItemColor::random;
    const int k = engine().random().Range(0, static_cast<int>(set.size()));
    return std::next(set.begin(), k)->second;
}

const ItemKind* creatorBall::GetItemKindByColor(ItemColor color) const {
    const LevelEditorBase* settings = LevelEditorBase::THIS;
    return settings != nullptr ? settings->GetItemKindByColor(color) : nullptr;
}

}  // namespace bobblimo
