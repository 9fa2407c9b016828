// The game blocker hands a shot's block (and the opening banner) back to play, but never
// overwrites a phase set while it waited: a win reached in the middle of a shot stays won.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/playfield/ShotFixture.hpp"

namespace bobblimo::testing {
namespace {

class GameBlocker : public ShotFixture {};

TEST_F(GameBlocker, AWinningShotNeverGoesBackToPlay) {
    PlayTopRowOfSixReds();

    std::vector<GameState> phases;
    engine::Subscription<GameState> watch(GameEvent::OnStatus, [&phases](GameState s) { phases.push_back(s); });
    Ball* target = BubbleNear({1.5F, 5.0F});
    ASSERT_NE(target, nullptr);
    Shoot(target->transform().position().xy());
    ASSERT_TRUE(engine_->RunUntil([] { return GameEvent::GameStatus() == GameState::WinMenu; }, 60 * 60))
        << "phase " << ToString(GameEvent::GameStatus());

    const auto won = std::find(phases.begin(), phases.end(), GameState::WinProccess);
    ASSERT_NE(won, phases.end());
    EXPECT_EQ(std::count(won, phases.end(), GameState::Playing), 0) << "the win was overwritten by play";
    EXPECT_EQ(std::count(phases.begin(), phases.end(), GameState::WinProccess), 1);
}

class GameBlockerLeavesPhase : public ShotFixture, public ::testing::WithParamInterface<GameState> {};

TEST_P(GameBlockerLeavesPhase, SetWhileItWaitsForAPop) {
    PlayLevel(LevelText(0, {{1, 3, 1, 3, 1, 3}, {3, 1, 3, 1, 3}}));
    Ball* popping = BubbleNear({-3.5F, 6.0F});
    ASSERT_NE(popping, nullptr);
    Controller().destroyingBalls.emplace_back(popping);
    Controller().BlockGame(ItemColor::None);
    ASSERT_TRUE(Controller().blockCheckStarted);

    GameEvent::SetGameStatus(GetParam());
    popping->destroy(true, {}, {});
    ASSERT_TRUE(engine_->RunUntil([this] { return !Controller().blockCheckStarted; }, 120)) << "the blocker never ended";
    RunSeconds(0.2F);
    EXPECT_EQ(GameEvent::GameStatus(), GetParam());
    EXPECT_FALSE(Controller().block);
}

TEST_F(GameBlocker, ABreakableBubbleOpenedByAPopIsNotAwaitedAndTheLastMoveEnds) {
    // An ice bubble caught in a pop opens into a plain bubble and stays: the blocker must not wait
    // for it to go, or the turn of the last move never ends and the level never says "out of moves".
    PlayLevel(LevelText(0, {{1, 3, 1, 3, 1, 3}, {3, 19, 3, 1, 3}}));
    Ball* ice = nullptr;
    for (Ball* b : FieldBubbles())
        if (b->itemKind().itemType == ItemTypes::Breakable) ice = b;
    ASSERT_NE(ice, nullptr);
    LevelData::SetLimitAmount(0.0F);
    Controller().destroyingBalls.emplace_back(ice);
    Controller().BlockGame(ItemColor::None);
    ice->destroy(false, {}, {});
    ASSERT_FALSE(ice->gameObject().destroyPending()) << "the ice opens, it does not go";
    ASSERT_TRUE(engine_->RunUntil([this] { return !Controller().blockCheckStarted; }, 120)) << "the blocker never ended";
    EXPECT_FALSE(Controller().block);
    EXPECT_TRUE(engine_->RunUntil([] { return GameEvent::GameStatus() == GameState::OutOfMoves ||
                                               GameEvent::GameStatus() == GameState::PreFailed; }, 120))
        << "phase " << ToString(GameEvent::GameStatus());
}

INSTANTIATE_TEST_SUITE_P(Phases, GameBlockerLeavesPhase,
                         ::testing::Values(GameState::Pause, GameState::WinMenu, GameState::GameOver),
                         [](const auto& p) { return std::string(ToString(p.param)); });

}  // namespace
}  // namespace bobblimo::testing
