// After a match the sweep lets every group that no longer hangs from the top fall into the pots;
// groups that touch a bubble at the top stay. The sweep's wait grows with the group size.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/ItemCodes.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/playfield/ShotFixture.hpp"

namespace bobblimo::testing {
namespace {

using namespace cells;

using engine::Vec2;

// Two reds at the top hold three greens; blues at the top left, optionally linked to the greens.
std::vector<std::vector<int>> GreensOnReds(bool linkedToBlue) {
    return {{B, B, B, B, B, R, R}, {0, 0, 0, 0, linkedToBlue ? B : 0, G}, {0, 0, 0, 0, 0, G, G}};
}

class ShotFalling : public ShotFixture {
protected:
    [[nodiscard]] std::vector<engine::Ref<Ball>> OnField(ItemColor colour) const {
        std::vector<engine::Ref<Ball>> out;
        for (Ball* b : FieldBubbles())
            if (b->itemKind().color == colour && b->gameObject().layer() == 9) out.emplace_back(b);
        return out;
    }
    /// Scans bank aims off the right wall until the guide predicts `wanted` after a bounce.
    std::optional<Vec2> BankAimAt(const Ball& wanted) {
        Press({3.0F, -2.0F});
        for (float y = -2.0F; y < 5.0F; y += 0.02F) {
            Hold({3.0F, y}, 1);
            if (Controller().touchTheBorder[0] && Controller().BallOnLine[0].get() == &wanted) return Vec2{3.0F, y};
        }
        return std::nullopt;
    }
    /// A red shot that joins the two reds at the top, by a bank off the right wall.
    void ShootTheReds(bool linkedToBlue) {
        PlayLevel(LevelText(0, GreensOnReds(linkedToBlue)));
        Guide();
        Launcher().gameObject().GetComponent<ColorManager>()->SetColor(ItemColor::RED);
        greens_ = OnField(ItemColor::GREEN);
        ASSERT_EQ(greens_.size(), 3U);
        const auto reds = OnField(ItemColor::RED);
        ASSERT_EQ(reds.size(), 2U);
        const Ball& right = reds[0]->transform().position().x > reds[1]->transform().position().x ? *reds[0] : *reds[1];
        const std::optional<Vec2> aim = BankAimAt(right);
        ASSERT_TRUE(aim.has_value()) << "no bank line reaches the right red bubble";
        Release(*aim);
        ASSERT_TRUE(WaitForPlaying());
        EXPECT_TRUE(OnField(ItemColor::RED).empty()) << "the three reds popped";
        EXPECT_TRUE(FieldConsistent(*engine_));
    }
    std::vector<engine::Ref<Ball>> greens_;
};

TEST_F(ShotFalling, AClusterHeldOnlyByTheMatchedBubblesFallsIntoThePotsAndScoresThere) {
    ShootTheReds(false);
    for (const auto& g : greens_) {
        if (!g) continue;  // already caught
        EXPECT_TRUE(g->falling);
        EXPECT_EQ(g->gameObject().layer(), 13);
        EXPECT_EQ(g->transform().parent(), nullptr);
        EXPECT_TRUE(g->gameObject().CompareTag("Destroy"));
        EXPECT_EQ(g->square ? g->square->Busy() : nullptr, nullptr) << "its cell was emptied";
        const auto* body = g->gameObject().GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_EQ(body->gravityScale(), 1.0F);
        EXPECT_TRUE(body->freezeRotation());
        const auto* circle = g->gameObject().GetComponent<engine::CircleCollider2D>();
        EXPECT_TRUE(circle->enabled());
        EXPECT_FALSE(circle->isTrigger());
        EXPECT_FLOAT_EQ(circle->radius(), 0.3F);
    }
    const int afterMatch = mainscript::score;
    EXPECT_EQ(afterMatch, 20 + 30 + 40) << "nothing has reached a pot yet";
    RunSeconds(3.0F);
    for (const auto& g : greens_) EXPECT_FALSE(g) << "caught by a pot";
    // Each pot scores 10 or 20 for a bubble it catches.
    EXPECT_GE(mainscript::score - afterMatch, 3 * 10);
    EXPECT_LE(mainscript::score - afterMatch, 3 * 20);
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(ShotFalling, AGroupTouchingABubbleAtTheTopStays) {
    ShootTheReds(true);
    RunSeconds(1.0F);
    for (const auto& g : greens_) {
        ASSERT_TRUE(g);
        EXPECT_FALSE(g->falling);
        EXPECT_EQ(g->gameObject().layer(), 9);
    }
    EXPECT_EQ(mainscript::score, 90);
    EXPECT_TRUE(FieldConsistent(*engine_));
}

// A rescue level: two green creatures hang only from a red column at the right; a blue creature
// hangs from the blues at the top left. A red shot into the column pops the reds.
TEST_F(ShotFalling, AGroupMadeOnlyOfCreaturesFallsAndCountsAsFreed) {
    constexpr int kBlueCub = 8;
    constexpr int kGreenCub = 9;
    PlayLevel(LevelText(2, {{B, B, B, B, B, B, B, 0, 0, 0, R},
                            {kBlueCub, 0, 0, 0, 0, 0, 0, 0, kGreenCub, R},
                            {0, 0, 0, 0, 0, 0, 0, 0, kGreenCub}}));
    ASSERT_EQ(LevelData::GetTotalTargetCount(), 3);
    std::vector<engine::Ref<Ball>> green;
    engine::Ref<Ball> blue;
    for (Ball* b : FieldBubbles()) {
        if (b->itemKind().itemType != ItemTypes::Cub) continue;
        if (b->itemKind().color == ItemColor::GREEN) green.emplace_back(b);
        else blue = b;
    }
    ASSERT_EQ(green.size(), 2U);
    ASSERT_TRUE(blue);
    Launcher().gameObject().GetComponent<ColorManager>()->SetColor(ItemColor::RED);
    Shoot(Grid().CellWorldPosition(1, 10).xy());
    ASSERT_TRUE(WaitForPlaying());
    EXPECT_TRUE(OnField(ItemColor::RED).empty()) << "the three reds popped";
    for (const auto& g : green) {
        if (!g) continue;  // already caught
        EXPECT_TRUE(g->falling);
        EXPECT_EQ(g->gameObject().layer(), 13);
    }
    EXPECT_EQ(LevelData::GetTargetCount(), 2) << "both green creatures freed";
    ASSERT_TRUE(blue);
    EXPECT_FALSE(blue->falling);
    EXPECT_EQ(blue->gameObject().layer(), 9);
    RunSeconds(3.0F);
    for (const auto& g : green) EXPECT_FALSE(g) << "gone from the field";
    EXPECT_EQ(LevelData::GetTargetCount(), 2);
    EXPECT_TRUE(FieldConsistent(*engine_));
}

struct SweepCase {
    const char* name;
    int groupSize;
    float waitSeconds;
};

class ShotSweep : public ShotFixture, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(ShotSweep, TheSweepWaitsLongerForBiggerGroups) {
    const SweepCase c = GetParam();
    PlayLevel(LevelText(0, GreensOnReds(true)));
    mainscript& controller = Controller();
    GameEvent::SetGameStatus(GameState::BlockedGame);
    controller.countOfPreparedToDestroy = c.groupSize;
    controller.newBall2 = &controller.gameObject();
    controller.StartCoroutine(controller.SeekAndDestroyAloneBall());
    EXPECT_FALSE(controller.newBall2) << "cleared when the sweep starts";
    RunSeconds(c.waitSeconds - 0.05F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::BlockedGame);
    RunSeconds(0.1F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShotSweep,
                         ::testing::Values(SweepCase{"Ten", 10, 0.6F}, SweepCase{"Hundred", 100, 2.0F}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bobblimo::testing
