// A Round field hangs from its centre bubble: a shot that pops nothing leaves it hanging, a group
// whose only link to the centre pops falls, and a bubble parked above the field falls off screen.
#include <gtest/gtest.h>

#include <vector>

#include "game/ItemCodes.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/playfield/ShotFixture.hpp"

namespace bobblimo::testing {
namespace {

using namespace cells;

// The wheel, a ring of reds around it and two greens that hang from the right-hand red only.
const std::vector<std::vector<int>> kWheel = {
    {}, {0, 0, 0, 0, R, R}, {0, 0, 0, 0, R, W, R, G, G}, {0, 0, 0, 0, R, R}};

class RoundFieldHold : public ShotFixture {
protected:
    void PlayWheel() {
        PlayLevel(LevelText(1, kWheel));
        ASSERT_EQ(LevelData::GetTarget(), TargetType::Round);
        ASSERT_EQ(Settled().size(), 9U);
    }
    [[nodiscard]] std::vector<Ball*> Settled() const {
        std::vector<Ball*> out;
        for (Ball* b : FieldBubbles())
            if (b->gameObject().layer() == 9 && !b->falling && !b->Destroyed()) out.push_back(b);
        return out;
    }
    [[nodiscard]] int Count(ItemColor colour) const {
        int n = 0;
        for (const Ball* b : Settled()) n += b->itemKind().color == colour ? 1 : 0;
        return n;
    }
    [[nodiscard]] int Falling() const {
        int n = 0;
        for (const auto& obj : engine_->objects())
            if (const Ball* b = obj->GetComponent<Ball>(); b != nullptr && b->falling && !obj->destroyPending()) ++n;
        return n;
    }
    void LoadLauncher(ItemColor colour) {
        Controller().lauchingBall->gameObject().GetComponent<ColorManager>()->SetColor(colour);
    }
    /// The lowest bubble of the field: a straight shot at it comes from below.
    [[nodiscard]] Ball& Lowest() const {
        Ball* low = nullptr;
        for (Ball* b : Settled())
            if (b->itemKind().itemType == ItemTypes::Simple &&
                (low == nullptr || b->transform().position().y < low->transform().position().y))
                low = b;
        return *low;
    }
};

TEST_F(RoundFieldHold, AShotThatPopsNothingLeavesTheFieldHangingFromItsCentre) {
    PlayWheel();
    LoadLauncher(ItemColor::BLUE);
    Shoot(Lowest().transform().position().xy());
    ASSERT_TRUE(WaitForPlaying());
    RunSeconds(1.0F);
    EXPECT_EQ(Settled().size(), 10U) << "the blue shot joined the field and nothing left it";
    EXPECT_EQ(Falling(), 0);
    EXPECT_EQ(Count(ItemColor::GREEN), 2) << "greens held through the reds";
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(RoundFieldHold, GreensHeldOnlyByPoppedRedsFallAndTheCentreStays) {
    PlayWheel();
    std::vector<engine::Ref<Ball>> greens;
    for (Ball* b : Settled())
        if (b->itemKind().color == ItemColor::GREEN) greens.emplace_back(b);
    ASSERT_EQ(greens.size(), 2U);
    LoadLauncher(ItemColor::RED);
    Shoot(Lowest().transform().position().xy());
    ASSERT_TRUE(engine_->RunUntil([this] { return Count(ItemColor::GREEN) == 0; }, 900))
        << "greens left " << Count(ItemColor::GREEN) << ", reds left " << Count(ItemColor::RED);
    EXPECT_EQ(Count(ItemColor::RED), 0);
    ASSERT_EQ(Settled().size(), 1U);
    EXPECT_TRUE(Settled().front()->gameObject().CompareTag("centerball"));
    EXPECT_TRUE(engine_->RunUntil([&greens] { return !greens[0] && !greens[1]; }, 900))
        << "a falling green came to rest at y " << (greens[0] ? greens[0] : greens[1])->transform().position().y;
}

TEST_F(RoundFieldHold, ABubbleParkedAboveTheFieldFallsOffTheScreenAndPlayGoesOn) {
    PlayWheel();
    LoadLauncher(ItemColor::BLUE);
    // Straight up past the right of the field: the shot leaves upward and is parked in the top row.
    const engine::Ref<Ball> shot = Controller().lauchingBall;
    Shoot({3.2F, 4.0F});
    ASSERT_TRUE(WaitForPlaying());
    EXPECT_EQ(Settled().size(), 9U) << "the parked bubble does not hang from the centre";
    ASSERT_TRUE(engine_->RunUntil([&shot] { return !shot; }, 900))
        << "the parked bubble came to rest at y " << shot->transform().position().y;
    EXPECT_TRUE(engine_->RunUntil([this] { return !Controller().block; }, 60)) << "the game blocker still waits";
    EXPECT_EQ(Count(ItemColor::GREEN), 2);
}

}  // namespace
}  // namespace bobblimo::testing
