#include "app/sim/AutoPlayer.hpp"

#include <algorithm>
#include <deque>

#include "app/sim/AimArea.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/DrawLine.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/playfield/FieldLayers.hpp"

namespace bobblimo::sim {

namespace {

constexpr float kWallX = AimArea::kWallX;
constexpr float kLowY = AimArea::kLowY;
constexpr float kHighY = AimArea::kHighY;
constexpr int kPopWorth = 1000;
constexpr int kNeighbourWorth = 10;

struct FieldCell {
    const Square* square = nullptr;
    engine::Vec2 at;
    ItemColor color = ItemColor::None;
    bool matches = false;  // a plain or creature bubble that takes part in colour groups
    bool anchor = false;   // holds the field up: the top row, or the centre of a turning field
};

bool Matchable(const Ball& b) {
    const ItemKind& k = b.itemKind();
    return k.IsMatchable() && IsRealColor(k.color);
}

}  // namespace

std::vector<engine::Vec2> AutoPlayer::Candidates() {
    std::vector<engine::Vec2> out;
    constexpr int kSide = 10;
    constexpr int kTop = 17;
    for (int i = 0; i < kSide; ++i)
        out.push_back({-kWallX, kLowY + (kHighY - kLowY) * static_cast<float>(i) / static_cast<float>(kSide)});
    for (int i = 0; i <= kTop; ++i)
        out.push_back({-kWallX + 2.0F * kWallX * static_cast<float>(i) / static_cast<float>(kTop), kHighY});
    for (int i = kSide - 1; i >= 0; --i)
        out.push_back({kWallX, kLowY + (kHighY - kLowY) * static_cast<float>(i) / static_cast<float>(kSide)});
    return out;
}

int AutoPlayer::KindIndex(const LevelEditorBase& settings, const ItemKind& kind) {
    for (std::size_t i = 0; i < settings.items.size(); ++i) {
        const ItemKind& k = settings.items[i];
        if (k.sprite == kind.sprite && k.color == kind.color && k.itemType == kind.itemType && k.powerUp == kind.powerUp)
            return static_cast<int>(i);
    }
    return 0;
}

int AutoPlayer::Value() {
    const mainscript* controller = mainscript::Instance.get();
    creatorBall* grid = creatorBall::Instance.get();
    if (controller == nullptr || grid == nullptr || !controller->lauchingBall) return 0;
    const Ball& shot = *controller->lauchingBall;
    const bool anyColour = shot.colorBoost;
    const ItemColor colour = shot.itemKind().color;

    // The landing cell the guide points at: its top-border cell, or the free cell beside the
    // predicted bubble nearest to where the line meets it.
    const Square* landing = controller->reverseMesh[0].get();
    if (landing == nullptr) {
        const Ball* hit = controller->BallOnLine[0].get();
        if (hit == nullptr || !hit->square) return 0;
        const engine::Vec2 point = DrawLine::waypoints[2];
        float best = 1e9F;
        for (Square* around : grid->GetSquaresAround(*hit->square, 1)) {
            if (around == nullptr || around->Busy() != nullptr) continue;
            const float d = engine::Vec2::Distance(around->transform().position().xy(), point);
            if (d < best) {
                best = d;
                landing = around;
            }
        }
    }
    if (landing == nullptr) return 0;

    std::vector<FieldCell> cells;
    for (const auto& sq : grid->squares) {
        if (!sq) continue;
        const Ball* b = sq->Busy();
        if (b == nullptr || b->Destroyed() || b->falling || b->gameObject().layer() != FieldLayers::kBall) continue;
        FieldCell c;
        c.square = sq.get();
        c.at = sq->transform().position().xy();
        c.color = b->itemKind().color;
        c.matches = Matchable(*b);
        c.anchor = sq->row == 0 || b->itemKind().itemType == ItemTypes::Rotation;
        cells.push_back(c);
    }
    const std::size_t shotIndex = cells.size();
    cells.push_back({landing, landing->transform().position().xy(), colour, true, landing->row == 0});

    // Neighbours by distance: two cells touch when their centres are about one cell apart.
    const Square* a = grid->GetSquare(0, 0);
    const Square* b = grid->GetSquare(0, 1);
    const float step = (a != nullptr && b != nullptr) ? engine::Vec2::Distance(a->transform().position().xy(), b->transform().position().xy()) : FieldGeometry::kCellWidth;
    const float reach = step * 1.2F;
    const auto touching = [&](std::size_t i, std::size_t j) {
        return i != j && engine::Vec2::Distance(cells[i].at, cells[j].at) <= reach;
    };

    std::vector<bool> popped(cells.size(), false);
    std::deque<std::size_t> open{shotIndex};
    std::vector<bool> seen(cells.size(), false);
    seen[shotIndex] = true;
    int group = 0;
    int sameNeighbours = 0;
    while (!open.empty()) {
        const std::size_t i = open.front();
        open.pop_front();
        ++group;
        for (std::size_t j = 0; j < cells.size(); ++j) {
            if (seen[j] || !touching(i, j) || !cells[j].matches) continue;
            if (!anyColour && cells[j].color != colour) continue;
            if (i == shotIndex) ++sameNeighbours;
            seen[j] = true;
            open.push_back(j);
        }
    }
    if (group < 3) return sameNeighbours * kNeighbourWorth;
    for (std::size_t i = 0; i < cells.size(); ++i) popped[i] = seen[i];

    // What is left hanging from no anchor drops.
    std::vector<bool> held(cells.size(), false);
    open.clear();
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!popped[i] && cells[i].anchor) {
            held[i] = true;
            open.push_back(i);
        }
    while (!open.empty()) {
        const std::size_t i = open.front();
        open.pop_front();
        for (std::size_t j = 0; j < cells.size(); ++j)
            if (!held[j] && !popped[j] && touching(i, j)) {
                held[j] = true;
                open.push_back(j);
            }
    }
    int dropped = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!popped[i] && !held[i]) ++dropped;
    return (group - 1 + dropped) * kPopWorth + sameNeighbours * kNeighbourWorth;
}

}  // namespace bobblimo::sim
