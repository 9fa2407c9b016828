/*
 * Gives bubbles a power and runs it at most once, leaving the visible effect to PowerupEffects.
 * ExecutPowerupsAround runs the bubble's own power first and turns to the neighbours only from
 * that power's callback. Ball::executed is the guard shared by both paths, and a bubble whose
 * effect was started is destroyed right after the callback.
 */
#include "game/playfield/PowerUp.hpp"

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/WaitForDestroyComponent.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/playfield/PowerupEffects.hpp"
#include "game/common/LevelEditorBase.hpp"

namespace bobblimo {

namespace {

// Calling an empty std::function throws, so callbacks go through here and callers may pass none.
void Call(const PowerUp::Callback& callback) {
    if (callback) callback();
}

}  // namespace

void PowerUp::SetPower(Ball& ball, Powerups value) {
    ball.powerUp = value;
    if (const LevelEditorBase* settings = LevelEditorBase::THIS) {
        for (const ItemKind& kind : settings->items) {
            if (kind.itemType == ItemTypes::Extra && kind.powerUp == value) {
                ball.SetItemKind(&kind);
                break;
            }
        }
    }
    // Comes last, when the power and the kind are both in place.
    ball.AddPrefab();
}

void PowerUp::SetLauncherPower(const mainscript& controller, Powerups value) {
    const Square* launcher = controller.boxCatapult ? controller.boxCatapult->GetComponent<Square>() : nullptr;
    if (Ball* b = launcher != nullptr ? launcher->Busy() : nullptr) SetPower(*b, value);
}

// Picks the cell in three stages: a search around a new shot, then the aimed bubble, then the
// shot's own cell. For a shot in row 5, column 3 the search begins at row 4, column 3, ends at row
// 5, column 2 at the latest, and stops at the first occupied cell. Null comes back only when the
// bubble has no cell.
Square* PowerUp::WaterStartCell(const Ball& ball) {
    Square* own = ball.square.get();
    const creatorBall* grid = creatorBall::Instance.get();
    if (own == nullptr || grid == nullptr) return own;
    const int row = own->row;
    const int col = own->col;
    Square* s = own;
    if (ball.newBall && row > 0) {
        // Above the shot first, then beside it.
        const std::array<std::pair<int, int>, 6> order{{{row - 1, col},
                                                        {row - 1, col + 1},
                                                        {row - 1, col + 2},
                                                        {row - 1, col - 2},
                                                        {row, col + 1},
                                                        {row, col - 1}}};
        for (const auto& [r, c] : order) {
            if (Square* candidate = grid->GetSquare(r, c)) s = candidate;
            if (s->Busy() != nullptr) break;
        }
    }
    const mainscript* controller = mainscript::Instance.get();
    const bool latest = controller != nullptr && controller->latestLaunchedBall.get() == &ball;
    // For the latest shot the bubble on the aiming line wins over whatever the search found.
    if (latest)
        if (const Ball* aimed = controller->BallOnLine[0].get(); aimed != nullptr && aimed->square) s = aimed->square.get();
    if (s->Busy() == nullptr && latest) s = own;
    return s;
}

void PowerUp::ExecutePowerup(Ball& ball, Callback callback) {
    if (ball.executed || !ball.square) {
        Call(callback);
        // A spent power-up bubble still standing in the field goes now: marked by a shot beside it,
        // it would otherwise keep the end-of-shot sweep waiting for ever.
        if (ball.executed && ball.square && ball.powerUp != Powerups::NONE && !ball.destroyStarted)
            ball.destroy(false, {}, {});
        return;
    }
    // Raised before the effect starts, because effects run over many frames and a second call in
    // that time must take the early exit above.
    ball.executed = true;
    PowerupEffects* effects = PowerupEffects::Of(ball.engine());
    if (effects == nullptr || ball.powerUp == Powerups::NONE) {
        Call(callback);
        return;
    }
    // The bubble may be destroyed by the very effect it started, so the closing step holds a Ref
    // and tests it.
    engine::Ref<Ball> self = &ball;
    // Once its effect is over the bubble itself goes, whether or not the effect reached it.
    auto thenDestroy = [self, callback] {
        Call(callback);
        if (self) self->destroy(false, {}, {});
    };
    switch (ball.powerUp) {
        case Powerups::FIRE:
            ball.DestroyPrefabs();
            effects->DestroyAround(ball, 2, thenDestroy);
            break;
        case Powerups::TRIPLE:
            effects->DestroyAround(ball, 1, thenDestroy);
            break;
        case Powerups::GROW:
            effects->GrowEffectPub(ball, thenDestroy);
            break;
        case Powerups::WATER: {
            Square* s = WaterStartCell(ball);
            // The start cell may be empty; the wave then starts from the shot itself.
            Ball* start = s != nullptr && s->Busy() != nullptr ? s->Busy() : &ball;
            effects->DestroyLine(start, true, thenDestroy);
            break;
        }
        case Powerups::NONE:
            Call(callback);
            break;
    }
}

void PowerUp::ExecutPowerupsAround(Ball& ball, Callback callback) {
    engine::Ref<Ball> self = &ball;
    ExecutePowerup(ball, [self, callback] {
        if (!self || self->itemKind().itemType != ItemTypes::Simple) {
            Call(callback);
            return;
        }
        // Gathered only now, after the bubble's own power is over, so neighbours which that power
        // destroyed are passed over. The separate list also keeps the loop below independent of
        // changes to nearBalls while powers run.
        std::vector<engine::Ref<Ball>> powered;
        for (const auto& n : self->nearBalls) {
            // A bubble without a cell runs no power, so it gets no marker that nothing would remove.
            if (!n || n.get() == self.get() || n->Destroyed() || !n->square) continue;
            if (n->itemKind().itemType == ItemTypes::Extra) powered.push_back(n);
        }
        if (powered.empty()) {
            Call(callback);
            return;
        }
        for (const auto& n : powered) {
            // An earlier power in this loop may already have removed this neighbour.
            if (!n) continue;
            WaitForDestroyComponent::Mark(n->gameObject());
            ExecutePowerup(*n, callback);
        }
    });
}

}  // namespace bobblimo
