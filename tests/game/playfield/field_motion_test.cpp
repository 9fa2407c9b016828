// The field in motion on the real scene: a Round field turns about its centre bubble, a shot up
// an open channel of a tall field reaches the top border, and no shot is fired while the field moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ItemCodes.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/LockLevelRounded.hpp"
#include "game/playfield/ShotFixture.hpp"

namespace bobblimo::testing {
namespace {

/// `rows` rows of alternating colours with columns 4 to 6 left open from top to bottom, and the
/// first `openTop` rows left empty.
std::vector<std::vector<int>> TallFieldWithAChannel(int rows, int openTop = 0) {
    std::vector<std::vector<int>> out(static_cast<std::size_t>(rows), std::vector<int>(FieldGeometry::kColumns, 0));
    for (int r = openTop; r < rows; ++r)
        for (int c = 0; c < FieldGeometry::kColumns; ++c)
            if (c < 4 || c > 6) out[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 1 + (r + c) % 3;
    return out;
}

class FieldMotion : public ShotFixture {
protected:
    void Paint(ItemColor colour) {
        Controller().lauchingBall->gameObject().GetComponent<ColorManager>()->SetColor(colour);
    }
    [[nodiscard]] bool LauncherReady() const {
        const Ball* b = Controller().lauchingBall.get();
        return b != nullptr && b->newBall;
    }
};

TEST_F(FieldMotion, ARoundFieldTurnsAboutItsCentreBubble) {
    PlayLevel(LevelText(1, {{0, 0, 0, 1, 1, 3, 3}, {0, 0, 6, 1, 3, 3, 5, 6}, {0, 0, 5, 6, 1, 3, 5, 5, 6},
                            {0, 5, 6, 1, 3, kWheel, 3, 5, 6}, {0, 0, 5, 6, 1, 3, 5, 5, 6}, {0, 0, 6, 1, 3, 3, 5, 6},
                            {0, 0, 0, 1, 1, 3, 3}}));
    Guide();
    engine::GameObject* centre = engine_->FindWithTag("centerball");
    ASSERT_NE(centre, nullptr);
    const engine::Vec3 before = centre->transform().position();
    LockLevelRounded* field = LockLevelRounded::Instance.get();
    ASSERT_NE(field, nullptr);

    // Shots landing left and right of the centre, each turning the wheel.
    for (const float x : {-1.5F, 1.5F, -0.8F}) {
        ASSERT_TRUE(WaitForPlaying(1500));
        Paint(ItemColor::VIOLET);  // matches nothing, so the wheel keeps its bubbles
        Shoot({x, 0.0F});
        ASSERT_TRUE(WaitForPlaying(1500));
        RunSeconds(1.0F);
        EXPECT_NE(field->transform().rotation(), 0.0F);
        // Across: the field may also move up or down after a shot to keep its lowest bubble in view.
        EXPECT_NEAR(centre->transform().position().x, before.x, 1e-3F) << "the wheel turns about its centre";
    }
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(FieldMotion, AShotUpTheOpenChannelOfATallFieldReachesTheTopBorder) {
    // The top rows are gone already, so the highest bubble stands below y 10.
    PlayLevel(LevelText(0, TallFieldWithAChannel(20, 3), 20));
    Guide();
    const float top = Controller().TopBorder->transform().position().y;
    ASSERT_GT(top, 11.0F) << "the field stands tall";
    Ball& shot = *Controller().lauchingBall;
    Paint(ItemColor::VIOLET);
    // The opening banner of the long start-up move is still up: a player closes it first.
    for (const char* name : {"PrePlayBanner", "Canvas/PrePlayBanner"})
        if (engine::GameObject* banner = engine_->Find(name)) banner->SetActive(false);
    Shoot({0.0F, 2.0F});  // straight up the channel
    ASSERT_TRUE(shot.launched);
    float stoppedAt = 0.0F;
    ASSERT_TRUE(engine_->RunUntil(
        [&] {
            if (shot.findMesh && stoppedAt == 0.0F) stoppedAt = shot.transform().position().y;
            return !shot.setTarget;
        },
        600));
    if (stoppedAt == 0.0F) stoppedAt = shot.transform().position().y;
    EXPECT_GT(stoppedAt, top - 1.0F) << "the flight went on to the top border, not stopping in mid-air (top " << top << ")";
    ASSERT_TRUE(WaitForPlaying(1500));
    ASSERT_TRUE(shot.square);
    EXPECT_EQ(shot.square->row, 0) << "it settles in the top row of its channel";
    EXPECT_FALSE(shot.falling);
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(FieldMotion, NoShotIsFiredWhileTheFieldMoves) {
    StartLevel(LevelText(0, TallFieldWithAChannel(20), 20));
    // Play begins at once, while the field still moves into view.
    GameEvent::SetGameStatus(GameState::Playing);
    ASSERT_TRUE(engine_->RunUntil([this] { return LauncherReady(); }, 300));
    ASSERT_TRUE(Grid().levelMoving) << "the start-up move takes longer than the launcher";
    Guide();
    Ball& shot = *Controller().lauchingBall;
    const float moves = LevelData::LimitAmount();
    Shoot({0.0F, 2.0F});
    EXPECT_FALSE(shot.launched) << "a release while the field moves fires nothing";
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), moves);

    ASSERT_TRUE(engine_->RunUntil([this] { return !Grid().levelMoving; }, 300));
    engine_->Step();
    Shoot({0.0F, 2.0F});
    EXPECT_TRUE(shot.launched) << "once it stands still the same release fires";
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), moves - 1.0F);
    ASSERT_TRUE(WaitForPlaying(1500));
}

}  // namespace
}  // namespace bobblimo::testing
