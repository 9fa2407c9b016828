// The player's memo of landing answers: a change to the field between two questions, whichever
// way it comes (a colour, a pose, a bubble going), gives the grid's fresh answer, not the kept one.
#include <gtest/gtest.h>

#include <string>

#include "app/sim/LandingMemo.hpp"
#include "game/ItemCodes.hpp"
#include "game/playfield/ShotFixture.hpp"
#include "game/playfield/Square.hpp"

namespace bobblimo::testing {
namespace {

using namespace cells;

struct Change {
    const char* name;
    void (*make)(engine::Engine& e, Ball& b);
};

const Change kChanges[] = {
    {"Repainted", [](engine::Engine&, Ball& b) { b.gameObject().GetComponent<ColorManager>()->SetColor(ItemColor::GREEN); }},
    {"MovedAway", [](engine::Engine&, Ball& b) { b.transform().Translate({0.0F, -3.0F, 0.0F}); }},
    {"Destroyed", [](engine::Engine& e, Ball& b) { e.Destroy(b.gameObject()); }},
    // A part destroyed alone: passed over at once, taken off at the frame's end. The memo must
    // not read it through its kept parts either way.
    {"BubblePartGoing", [](engine::Engine& e, Ball& b) { e.Destroy(b); }},
    {"BubblePartGone", [](engine::Engine& e, Ball& b) {
         e.Destroy(b);
         e.Step();
     }},
};

class LandingMemoTest : public ShotFixture, public ::testing::WithParamInterface<Change> {};

TEST_P(LandingMemoTest, AChangedFieldGetsTheGridsFreshAnswer) {
    // Two reds hang under the blue top row: a red landing below the first pops them.
    PlayLevel(LevelText(0, {FullRow(B), {0, 0, 0, 0, 0, R, R}}));
    const Square& below = *Grid().GetSquare(2, 5);
    sim::LandingMemo memo;
    const creatorBall::LandingOutcome before = memo.Outcome(Grid(), below, ItemColor::RED, false);
    ASSERT_EQ(before.popped, 2);
    EXPECT_EQ(memo.Outcome(Grid(), below, ItemColor::RED, false).popped, 2) << "asked again, unchanged";

    GetParam().make(*engine_, *Grid().GetSquare(1, 6)->Busy());
    const creatorBall::LandingOutcome fresh = Grid().WhatIfLanded(below, ItemColor::RED, false);
    ASSERT_NE(fresh.popped, before.popped) << "the change should matter to the answer";
    const creatorBall::LandingOutcome kept = memo.Outcome(Grid(), below, ItemColor::RED, false);
    EXPECT_EQ(kept.touching, fresh.touching);
    EXPECT_EQ(kept.popped, fresh.popped);
    EXPECT_EQ(kept.dropped, fresh.dropped);
}

INSTANTIATE_TEST_SUITE_P(Changes, LandingMemoTest, ::testing::ValuesIn(kChanges),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bobblimo::testing
