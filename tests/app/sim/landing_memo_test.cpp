// The player's memo of landing answers: a change to the field between two questions, whichever
// way it comes (a colour, a pose, a bubble going), gives the grid's fresh answer, not the kept one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/sim/LandingMemo.hpp"
#include "game/common/FieldGeometry.hpp"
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

class LandingMemoSweep : public ShotFixture {};

TEST_F(LandingMemoSweep, WhatHangsFromAPoppedGroupIsCountedAsTheGridCountsIt) {
    // Two reds under the blue top row hold a green: a red landing below them pops them, and the
    // green drops. The sweep must see the popped reds as gone in every shared neighbour list.
    PlayLevel(LevelText(0, {FullRow(B), {0, 0, 0, 0, 0, R, R}, {0, 0, 0, 0, 0, 0, G}}));
    const Square& below = *Grid().GetSquare(2, 5);
    const creatorBall::LandingOutcome fresh = Grid().WhatIfLanded(below, ItemColor::RED, false);
    ASSERT_EQ(fresh.popped, 2);
    ASSERT_GE(fresh.dropped, 1);
    sim::LandingMemo memo;
    for (int ask = 0; ask < 2; ++ask) {
        const creatorBall::LandingOutcome kept = memo.Outcome(Grid(), below, ItemColor::RED, false);
        EXPECT_EQ(kept.popped, fresh.popped) << "ask " << ask;
        EXPECT_EQ(kept.dropped, fresh.dropped) << "ask " << ask;
    }
}

// A what-if uses a shared search list as it is only when the neighbour rule would keep it whole.
TEST_F(LandingMemoSweep, ASearchListServesAsItIsExactlyWhenTheRuleKeepsItWhole) {
    PlayLevel(LevelText(0, {FullRow(B), FullRow(R)}));
    std::vector<engine::Ref<Ball>> field;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < FieldGeometry::kColumns; ++c) field.emplace_back(Grid().GetSquare(r, c)->Busy());
    struct Case {
        const char* name;
        std::size_t count;
        int gone;   // index of the one the rule leaves out, or -1
        int freed;  // index of one whose handle is empty, or -1
    };
    const Case cases[] = {{"AFew", 5, -1, -1},    {"OneGone", 5, 2, -1},      {"OneFreed", 5, -1, 1},
                          {"EightKept", 8, -1, -1}, {"NineCut", 9, -1, -1}, {"LastGone", 6, 5, -1}};
    const auto addresses = [](const std::vector<engine::Ref<Ball>>& list) {
        std::vector<const Ball*> out;
        for (const auto& b : list) out.push_back(b.get());
        return out;
    };
    for (const Case& c : cases) {
        std::vector<engine::Ref<Ball>> found(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(c.count));
        if (c.freed >= 0) found[static_cast<std::size_t>(c.freed)] = engine::Ref<Ball>();
        const Ball* left = c.gone >= 0 ? found[static_cast<std::size_t>(c.gone)].get() : nullptr;
        const std::function<bool(const Ball&)> gone = [left](const Ball& b) { return &b == left; };
        const bool whole = addresses(Ball::NeighboursAmong(found, gone)) == addresses(found);
        EXPECT_EQ(Ball::NeighboursAmongKeepsAll(found, gone), whole) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, LandingMemoTest, ::testing::ValuesIn(kChanges),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bobblimo::testing
