/*
 * Supplies the aim points to try and a score for the shot the guide currently shows. Value reads
 * the guide's prediction from the controller and DrawLine without moving it, so the guide must
 * already be set to an aim before that aim is scored. The outcome of a landing comes through the
 * LandingMemo the caller passes in.
 */
#include "app/sim/AutoPlayer.hpp"

#include "app/sim/AimArea.hpp"
#include "app/sim/LandingMemo.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/DrawLine.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"

namespace bobblimo::sim {

namespace {

constexpr float kWallX = AimArea::kWallX;
constexpr float kLowY = AimArea::kLowY;
constexpr float kHighY = AimArea::kHighY;
// One popped or dropped bubble weighs as much as 100 touching ones, so touching mostly decides
// between shots that clear the same number.
constexpr int kPopWorth = 1000;
constexpr int kNeighbourWorth = 10;

}  // namespace

// Gives 10 + 18 + 10 = 38 points, clockwise from the lower left, so neighbours in the list are
// neighbours on the field. The sides climb in steps of 0.57 from -2.2 to 2.93 and stop short of
// 3.5, since the top row already includes both corners.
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

// Compares the four fields rather than addresses, so a copy of a kind is found too. The first
// match wins; without one the result is 0, which is also the first item's index.
int AutoPlayer::KindIndex(const LevelEditorBase& settings, const ItemKind& kind) {
    for (std::size_t i = 0; i < settings.items.size(); ++i) {
        const ItemKind& k = settings.items[i];
        if (k.sprite == kind.sprite && k.color == kind.color && k.itemType == kind.itemType && k.powerUp == kind.powerUp)
            return static_cast<int>(i);
    }
    return 0;
}

// Returns 0 when there is no controller, grid, ball to shoot or landing cell, the same score as a
// landing that clears and touches nothing.
int AutoPlayer::Value(LandingMemo& memo) {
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
            // Null and occupied cells are skipped; if none is free, landing stays null and the
            // shot scores 0.
            if (around == nullptr || around->Busy() != nullptr) continue;
            const float d = engine::Vec2::Distance(around->transform().position().xy(), point);
            if (d < best) {
                best = d;
                landing = around;
            }
        }
    }
    if (landing == nullptr) return 0;

    const creatorBall::LandingOutcome outcome = memo.Outcome(*grid, *landing, colour, anyColour);
    // Popping 3, dropping 2 and touching 4 gives 5 * 1000 + 4 * 10 = 5040.
    return (outcome.popped + outcome.dropped) * kPopWorth + outcome.touching * kNeighbourWorth;
}

}  // namespace bobblimo::sim
