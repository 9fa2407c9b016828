// The grid's what-if query against real shots: what it says a landing pops and drops is what the
// shot then pops and drops, and asking changes nothing on the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/ItemCodes.hpp"
#include "game/playfield/ShotFixture.hpp"
#include "game/playfield/Square.hpp"

namespace bobblimo::testing {
namespace {

using namespace cells;

using engine::Vec2;

struct Case {
    const char* name;
    std::vector<std::vector<int>> rows;
    ItemColor shot;
    bool boost;
    int touching;
    int popped;
    int dropped;
};

// Every case aims at the bubble in row 2, column 5.
const Case kCases[] = {
    // Two reds hang from row 0, a green from the lower one only: the shot makes three reds, and the
    // green falls.
    {"PopsThreeAndDropsWhatHungFromThem", {FullRow(B), {0, 0, 0, 0, 0, R}, {0, 0, 0, 0, G, R}},
     ItemColor::RED, false, 1, 2, 1},
    {"APairPopsNothing", {FullRow(B), FullRow(B), {0, 0, 0, 0, 0, R}}, ItemColor::RED, false, 1, 0, 0},
    {"TheColourBoostPopsAPairOfAnyColour", {FullRow(B), FullRow(B), {0, 0, 0, 0, 0, G}}, ItemColor::RED, true, 1, 1, 0},
    // The pair's other bubble is metal: the boosted shot goes, the metal stays.
    {"MetalStaysInABoostedPair", {FullRow(B), FullRow(B), {0, 0, 0, 0, 0, kMetal}}, ItemColor::RED, true, 1, 0, 0},
};

class LandingOutcome : public ShotFixture, public ::testing::WithParamInterface<Case> {
protected:
    struct Settled {
        std::vector<engine::Ref<Ball>> balls;
        std::vector<bool> fell;
    };
    [[nodiscard]] Settled SettledNow() const {
        Settled s;
        for (Ball* b : FieldBubbles())
            if (b->gameObject().layer() == FieldLayers::kBall && !b->Destroyed() && !b->falling) s.balls.emplace_back(b);
        s.fell.assign(s.balls.size(), false);
        return s;
    }
};

TEST_P(LandingOutcome, TheQueryCountsWhatTheShotThenDoes) {
    const Case& c = GetParam();
    PlayLevel(LevelText(0, c.rows));
    Guide();
    Ball& shot = Launcher();
    Paint(shot, c.shot);
    shot.colorBoost = c.boost;
    Square& target = *Grid().GetSquare(2, 5);
    const Vec2 aim = target.transform().position().xy();

    // Asked for every free cell the shot may settle in, before it flies.
    Settled before = SettledNow();
    std::vector<std::pair<const Square*, creatorBall::LandingOutcome>> said;
    for (Square* cell : Grid().GetSquaresAround(target, 1))
        if (cell->Busy() == nullptr) said.emplace_back(cell, Grid().WhatIfLanded(*cell, c.shot, c.boost));
    EXPECT_EQ(SettledNow().balls.size(), before.balls.size()) << "asking took something off the field";

    // The shot itself may pop: watch it through a reference that knows when it is gone.
    const engine::Ref<Ball> flying(&shot);
    Shoot(aim);
    const Square* landed = nullptr;
    ASSERT_TRUE(engine_->RunUntil(
        [&] {
            if (flying && flying->square) landed = flying->square.get();
            for (std::size_t i = 0; i < before.balls.size(); ++i)
                if (before.balls[i] && before.balls[i]->falling) before.fell[i] = true;
            return GameEvent::GameStatus() == GameState::Playing && !Controller().newBall && !Controller().newBall2 &&
                   !Grid().levelMoving;
        },
        900));
    const auto answer = std::find_if(said.begin(), said.end(), [&](const auto& e) { return e.first == landed; });
    ASSERT_NE(answer, said.end()) << "the shot settled away from the bubble it was aimed at";
    EXPECT_EQ(answer->second.touching, c.touching);
    EXPECT_EQ(answer->second.popped, c.popped);
    EXPECT_EQ(answer->second.dropped, c.dropped);

    int popped = 0;
    int dropped = 0;
    for (std::size_t i = 0; i < before.balls.size(); ++i) {
        const Ball* b = before.balls[i].get();
        if (before.fell[i] || (b != nullptr && b->falling)) ++dropped;
        else if (b == nullptr || b->Destroyed() || b->gameObject().destroyPending()) ++popped;
    }
    EXPECT_EQ(popped, answer->second.popped) << "what the shot popped";
    EXPECT_EQ(dropped, answer->second.dropped) << "what fell after the shot";
}

INSTANTIATE_TEST_SUITE_P(Shots, LandingOutcome, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bobblimo::testing
