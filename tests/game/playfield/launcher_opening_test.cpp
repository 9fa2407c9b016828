// The launcher at the start of a level whose opening goes straight to play: the last moves still
// get their bubbles, with and without the extra-bubble boost, and the level can be played out.
#include <gtest/gtest.h>

#include "game/playfield/ShotFixture.hpp"

namespace bobblimo::testing {
namespace {

struct OpeningCase {
    const char* name;
    int moves;
    bool extraBubble;
    int waiting;  // bubbles in the launcher slots once they have filled
};

class LauncherOpening : public ShotFixture, public ::testing::WithParamInterface<OpeningCase> {
protected:
    [[nodiscard]] int Waiting() const {
        int n = 0;
        for (const char* slot : {"boxCatapult", "boxSecond", "boxFirst"}) n += SlotCell(slot).Busy() != nullptr ? 1 : 0;
        return n;
    }
};

TEST_P(LauncherOpening, EveryMoveHasItsBubbleWhenPlayStartsAtOnce) {
    const OpeningCase& c = GetParam();
    BoostVariables::ExtraSwitchBallsBoost = c.extraBubble;
    StartLevel(LevelText(0, {{1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1}, {3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3}}, c.moves));
    // The opening banner never gets a frame: play begins in the frame the scene starts.
    GameEvent::SetGameStatus(GameState::Playing);
    ASSERT_TRUE(engine_->RunUntil(
        [this] {
            const Ball* b = Controller().lauchingBall.get();
            return b != nullptr && b->newBall && !Grid().levelMoving;
        },
        300))
        << "the launcher never got a ready bubble";
    RunSeconds(1.0F);
    EXPECT_EQ(Waiting(), c.waiting) << "one bubble per move left, no more";

    // Every move can be played; the level then ends for want of moves.
    for (int shot = 0; shot < c.moves; ++shot) {
        ASSERT_TRUE(engine_->RunUntil(
            [this] {
                const Ball* b = Controller().lauchingBall.get();
                return GameEvent::GameStatus() == GameState::Playing && b != nullptr && b->newBall &&
                       !Controller().newBall2 && !Grid().levelMoving;
            },
            900))
            << "no bubble for move " << shot + 1;
        Shoot({0.0F, 2.0F});
    }
    EXPECT_TRUE(engine_->RunUntil(
        [] {
            const GameState s = GameEvent::GameStatus();
            return s == GameState::OutOfMoves || s == GameState::PreFailed || s == GameState::WinProccess;
        },
        900));
    EXPECT_EQ(LevelData::LimitAmount(), 0.0F);
}

INSTANTIATE_TEST_SUITE_P(Moves, LauncherOpening,
                         ::testing::Values(OpeningCase{"one_move", 1, false, 1}, OpeningCase{"two_moves", 2, false, 2},
                                           OpeningCase{"two_moves_with_the_third_slot", 2, true, 2},
                                           OpeningCase{"four_moves_with_the_third_slot", 4, true, 3}),
                         [](const ::testing::TestParamInfo<OpeningCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bobblimo::testing
