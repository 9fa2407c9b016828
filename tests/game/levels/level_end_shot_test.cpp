// The level end driven by a real shot: a top row cleared in the middle of a shot wins at once.
#include <gtest/gtest.h>

#include <vector>

#include "game/hud/RoundFieldCount.hpp"
#include "game/playfield/ShotFixture.hpp"

namespace bobblimo::testing {
namespace {

class LevelEndByShot : public ShotFixture {};

TEST_F(LevelEndByShot, ClearingTheTopRowWinsInTheMiddleOfTheShot) {
    PlayTopRowOfSixReds();
    ASSERT_EQ(LevelData::GetTotalTargetCount(), 6);
    // The level starts one short of its goal of six, so the shot has to supply the missing one.
    ASSERT_EQ(LevelData::GetTargetCount(), 5);

    std::vector<GameState> leftFor;  // the phase being left, for each WinProccess raised
    // Watching has to begin before the shot. While the event is out GameStatus() still gives the
    // old phase, which is how the listener learns what the win interrupted.
    engine::Subscription<GameState> watch(GameEvent::OnStatus, [&leftFor](GameState s) {
        if (s == GameState::WinProccess) leftFor.push_back(GameEvent::GameStatus());
    });
    Ball* target = BubbleNear({1.5F, 5.0F});
    ASSERT_NE(target, nullptr);
    Shoot(target->transform().position().xy());
    // Gives up after 600 frames and prints the count and score, so a missed shot fails with its
    // state instead of running forever.
    ASSERT_TRUE(engine_->RunUntil([] { return GameEvent::GameStatus() == GameState::WinProccess; }, 600))
        << "count " << LevelData::GetTargetCount() << ", score " << mainscript::Score();
    // Guards front() below, which needs an entry, and shows that the win was raised once.
    ASSERT_EQ(leftFor.size(), 1U);
    EXPECT_EQ(leftFor.front(), GameState::BlockedGame) << "won before the shot had settled";
    EXPECT_GE(LevelData::GetTargetCount(), 6);
}

TEST_F(LevelEndByShot, ARoundLevelIsWonByShootingAwayEverythingButTheCentre) {
    // The wheel (14) with six red bubbles around it.
    PlayLevel(LevelText(1, {{}, {0, 0, 0, 0, 3, 3}, {0, 0, 0, 0, 3, 14, 3}, {0, 0, 0, 0, 3, 3}}));
    ASSERT_NE(LevelData::targetManager->target, nullptr);
    // Seven bubbles lie on the field, two, three and two to a row; the total of six leaves out the
    // wheel.
    ASSERT_EQ(LevelData::GetTotalTargetCount(), 6);
    Ball* target = nullptr;
    // Picks the simple bubble with the smallest y, the lowest on the field. On equal heights the
    // first one found stays.
    for (Ball* b : FieldBubbles())
        if (b->itemKind().itemType == ItemTypes::Simple && (!target || b->transform().position().y < target->transform().position().y))
            target = b;
    ASSERT_NE(target, nullptr);
    Shoot(target->transform().position().xy());
    ASSERT_TRUE(engine_->RunUntil([] { return GameEvent::GameStatus() == GameState::WinProccess; }, 900))
        << "left " << RoundFieldCount::BubblesLeft(*engine_) << ", score " << mainscript::Score() << ", phase "
        << ToString(GameEvent::GameStatus());
    // Zero is reached without shooting the wheel, so BubblesLeft does not count it.
    EXPECT_EQ(RoundFieldCount::BubblesLeft(*engine_), 0);
}

}  // namespace
}  // namespace bobblimo::testing
