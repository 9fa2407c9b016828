// Launcher bubbles take the colours queued on the grid builder, first made first; a queued colour
// that is no longer on the field is still changed when its bubble reaches the launcher.
#include <gtest/gtest.h>

#include <deque>

#include "game/ItemCodes.hpp"
#include "game/playfield/ShotFixture.hpp"

namespace bobblimo::testing {
namespace {

using namespace cells;

class LauncherColours : public ShotFixture {
protected:
    void TearDown() override {
        creatorBall::launcherColours.clear();
        ShotFixture::TearDown();
    }
    [[nodiscard]] ItemColor InSlot(const char* name) const {
        const Ball* b = SlotCell(name).Busy();
        return b != nullptr ? b->itemKind().color : ItemColor::None;
    }
};

TEST_F(LauncherColours, TheQueueColoursTheLauncherBubblesInOrder) {
    creatorBall::launcherColours = {ItemColor::GREEN, ItemColor::RED, ItemColor::BLUE, ItemColor::GREEN};
    PlayLevel(LevelText(0, {{B, R, G, B, R, G, B, R, G}, {G, B, R, G, B, R, G, B}}));
    EXPECT_EQ(InSlot("boxCatapult"), ItemColor::GREEN);
    EXPECT_EQ(InSlot("boxSecond"), ItemColor::RED);

    Shoot({-3.0F, 4.0F});
    ASSERT_TRUE(WaitForPlaying());
    // The next bubble moves up and a new one is made behind it.
    ASSERT_TRUE(engine_->RunUntil(
        [this] {
            const Ball* ready = Controller().lauchingBall.get();
            return ready != nullptr && ready->newBall && InSlot("boxSecond") != ItemColor::None;
        },
        300));
    EXPECT_EQ(InSlot("boxCatapult"), ItemColor::RED);
    EXPECT_EQ(InSlot("boxSecond"), ItemColor::BLUE);
    EXPECT_EQ(creatorBall::launcherColours, std::deque<ItemColor>{ItemColor::GREEN}) << "one colour per bubble made";
}

TEST_F(LauncherColours, AQueuedColourGoneFromTheFieldIsChangedAtTheLauncher) {
    creatorBall::launcherColours = {ItemColor::VIOLET, ItemColor::VIOLET};
    PlayLevel(LevelText(0, {{B, R, B, R, B, R}, {R, B, R, B, R}}));
    const ItemColor launcher = InSlot("boxCatapult");
    EXPECT_TRUE(launcher == ItemColor::BLUE || launcher == ItemColor::RED) << ToString(launcher);
    EXPECT_EQ(InSlot("boxSecond"), ItemColor::VIOLET) << "the next bubble keeps its colour until it moves up";
    EXPECT_TRUE(creatorBall::launcherColours.empty());
}

}  // namespace
}  // namespace bobblimo::testing
