// Power-ups set off by a real shot: a plain bubble settling between two power-up bubbles.
#include <gtest/gtest.h>

#include "game/playfield/ColorManager.hpp"
#include "game/powerups/PowerupFixture.hpp"

namespace bobblimo::testing {
namespace {

// Plays a whole turn: a level is loaded, a plain bubble is shot into the gap between two
// power-ups, and the test waits until play resumes.
class PowerupShot : public PowerupFixture {};

TEST_F(PowerupShot, APlainShotSettlingBetweenTwoPowerupsSetsOffBoth) {
    auto rows = Field(2);
    rows[1][3] = kTriple;
    rows[1][4] = 0;
    rows[1][5] = kGrow;
    PlayLevel(LevelText(0, rows));
    Guide();
    Ball* triple = At(1, 3);
    Ball* grow = At(1, 5);
    ASSERT_NE(triple, nullptr);
    ASSERT_NE(grow, nullptr);
    Ball* shot = SlotCell("boxCatapult").Busy();
    ASSERT_NE(shot, nullptr);
    // A fixed colour keeps the result independent of what the launcher happened to hold.
    if (auto* changer = shot->gameObject().GetComponent<ColorManager>()) changer->SetColor(ItemColor::YELLOW);
    // Either bubble may be destroyed before the checks, so a reference that has become empty
    // counts as a power that went off.
    const engine::Ref<Ball> tripleRef = triple;
    const engine::Ref<Ball> growRef = grow;

    Shoot(At(0, 5)->transform().position().xy());
    // Landing means that the shot has a cell and is no longer moving to its target.
    ASSERT_TRUE(engine_->RunUntil([&shot] { return shot->square && !shot->setTarget; }, 300));
    engine_->RunFrames(5);
    EXPECT_TRUE(!tripleRef || tripleRef->executed);
    EXPECT_TRUE(!growRef || growRef->executed);
    ASSERT_TRUE(WaitForPlaying(1500));
    EXPECT_FALSE(Standing(1, 3));
    EXPECT_FALSE(Standing(1, 5));
    EXPECT_TRUE(FieldConsistent(*engine_));
}

}  // namespace
}  // namespace bobblimo::testing
