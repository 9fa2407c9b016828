// Light and cloud bubbles on the real scene: they hang by their neighbours and fall like every
// bubble, and a match that touches them sets them off (a light fires its line, a cloud clears to
// a bubble of a level colour).
#include <gtest/gtest.h>

#include <vector>

#include "game/ItemCodes.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/playfield/ShotFixture.hpp"

namespace bobblimo::testing {
namespace {

using namespace cells;

// Row 0 full; a blue hangs from the top only through a light at (1, 0); two reds stacked at
// (1, 5) and (2, 5) with a cloud at (2, 6) that hangs from the upper red alone.
const std::vector<std::vector<int>> kField = {
    {B, G, B, G, B, G, B, G, B, G, B},
    {L, 0, 0, 0, 0, R, 0, 0, 0, 0, 0},
    {B, 0, 0, 0, 0, R, C, 0, 0, 0, 0},
};

class LightAndCloud : public ShotFixture {
protected:
    Ball* At(int row, int col) const { return Grid().GetSquare(row, col)->Busy(); }
    /// A red shot straight at the lower red: it settles below it and the three reds match.
    void ShootRedAtTheReds() {
        Guide();
        Ball* shot = Controller().lauchingBall.get();
        ASSERT_NE(shot, nullptr);
        shot->gameObject().GetComponent<ColorManager>()->SetColor(ItemColor::RED);
        Shoot(At(2, 5)->transform().position().xy());
        ASSERT_TRUE(WaitForPlaying(1500)) << "the turn never ended";
    }
    [[nodiscard]] static bool Standing(const engine::Ref<Ball>& b) {
        return b && !b->falling && !b->Destroyed() && !b->gameObject().destroyPending();
    }
};

TEST_F(LightAndCloud, AGroupHangingThroughALightStaysAndACloudCutLooseFalls) {
    PlayLevel(LevelText(0, kField));
    const engine::Ref<Ball> light = At(1, 0);
    const engine::Ref<Ball> hanging = At(2, 0);
    const engine::Ref<Ball> cloud = At(2, 6);
    ASSERT_TRUE(light && hanging && cloud);
    ASSERT_EQ(light->gameObject().tag(), "light");
    ASSERT_EQ(cloud->gameObject().tag(), "cloud");

    ShootRedAtTheReds();
    EXPECT_TRUE(Standing(light)) << "the light hangs from the top row";
    EXPECT_TRUE(Standing(hanging)) << "the blue hangs through the light";
    EXPECT_FALSE(Standing(cloud)) << "with the reds gone nothing holds the cloud";
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(LightAndCloud, AMatchTouchingACloudClearsItToABubbleOfALevelColour) {
    // Here the cloud also hangs from the top row, so it stays after the match.
    std::vector<std::vector<int>> rows = kField;
    rows[1][6] = G;
    PlayLevel(LevelText(0, rows));
    const engine::Ref<Ball> cloud = At(2, 6);
    ASSERT_TRUE(cloud);
    ASSERT_EQ(cloud->itemKind().color, ItemColor::None);

    ShootRedAtTheReds();
    ASSERT_TRUE(Standing(cloud));
    EXPECT_TRUE(IsRealColor(cloud->itemKind().color)) << "the cloud took a level colour";
    EXPECT_EQ(cloud->itemKind().itemType, ItemTypes::Simple);
    EXPECT_EQ(cloud->gameObject().tag(), "Ball") << "it is an ordinary bubble now and matches as one";
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(LightAndCloud, AMatchTouchingALightSetsItOffAndTheTurnEnds) {
    std::vector<std::vector<int>> rows = kField;
    rows[1][6] = L;  // beside the upper red
    rows[2][6] = 0;
    PlayLevel(LevelText(0, rows));
    const engine::Ref<Ball> light = At(1, 6);
    ASSERT_TRUE(light);

    ShootRedAtTheReds();
    EXPECT_FALSE(Standing(light)) << "the light went off with the match beside it";
    EXPECT_FALSE(Standing(engine::Ref<Ball>(At(1, 0)))) << "its line took the row, the other light with it";
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(LightAndCloud, AShotThatMatchesNothingLeavesThemAlone) {
    PlayLevel(LevelText(0, kField));
    const engine::Ref<Ball> cloud = At(2, 6);
    Guide();
    Ball* shot = Controller().lauchingBall.get();
    shot->gameObject().GetComponent<ColorManager>()->SetColor(ItemColor::GREEN);
    Shoot(cloud->transform().position().xy());
    ASSERT_TRUE(WaitForPlaying(1500));
    ASSERT_TRUE(Standing(cloud));
    EXPECT_EQ(cloud->itemKind().color, ItemColor::None);
    EXPECT_EQ(cloud->gameObject().tag(), "cloud");
}

}  // namespace
}  // namespace bobblimo::testing
