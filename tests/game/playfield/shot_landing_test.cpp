// What a landing does around it: the shake runs through at most 50 touching bubbles and puts them
// back, a rotation centre never moves, a Round field turns, and a touch release fires like a click.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/input/Touch.hpp"
#include "game/ItemCodes.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/LockLevelRounded.hpp"
#include "game/playfield/ShotFixture.hpp"

namespace bobblimo::testing {
namespace {

using namespace cells;

using engine::Vec2;

// Row parity picks the code, so each row is a single colour and the rows touching it differ: a
// count of 3 gives B, R, B. A count of 0 gives an empty field. The shake tests fire yellow at
// these rows, so the shot finds no partner of its own colour and the field stays in place to be
// measured.
std::vector<std::vector<int>> FullRows(int count) {
    std::vector<std::vector<int>> rows;
    for (int r = 0; r < count; ++r) rows.push_back(std::vector<int>(FieldGeometry::kColumns, r % 2 == 0 ? B : R));
    return rows;
}

class ShotLanding : public ShotFixture {
protected:
    // Takes the smallest y among the bubbles on layer 9 and settles equal heights by the smaller
    // distance from x = 0, so the target is near the middle. Both comparisons are strict, so of
    // two equally good bubbles the first visited wins. It returns null when no bubble qualifies,
    // which is why callers assert before aiming.
    [[nodiscard]] Ball* Lowest() const {
        Ball* lowest = nullptr;
        for (Ball* b : FieldBubbles())
            if (b->gameObject().layer() == 9 &&
                (lowest == nullptr || b->transform().position().y < lowest->transform().position().y ||
                 (b->transform().position().y == lowest->transform().position().y &&
                  std::fabs(b->transform().position().x) < std::fabs(lowest->transform().position().x))))
                lowest = b;
        return lowest;
    }
};

TEST_F(ShotLanding, TheShakeReachesAtMostFiftyBubblesAndPutsThemBack) {
    PlayLevel(LevelText(0, FullRows(9)));
    Guide();
    std::map<const Ball*, engine::Vec3> before;
    // These are local positions, so they are compared relative to the parent, and they must be
    // taken before the shot because the landing starts the shake.
    for (Ball* b : FieldBubbles()) before[b] = b->transform().localPosition();
    Ball& shot = Launcher();
    Paint(shot, ItemColor::YELLOW);
    Ball* aim = Lowest();
    ASSERT_NE(aim, nullptr);
    Shoot(aim->transform().position().xy());
    // A landing counts as finished once the shot has a cell, has stopped searching for one and is
    // on layer 9.
    ASSERT_TRUE(
        engine_->RunUntil([&shot] { return shot.square && !shot.findMesh && shot.gameObject().layer() == 9; }, 300));
    // The table has to be read while the shake is still running, so this comes before the wait for
    // play to resume.
    engine_->RunFrames(6);
    const std::size_t shaken = Controller().animTable.size();
    EXPECT_GT(shaken, 10U) << "the shake spreads from bubble to touching bubble";
    EXPECT_LE(shaken, 51U) << "fifty touching bubbles, and the landing bubble itself";
    int moving = 0;
    // The count() test comes before before[b] because operator[] would insert a default position
    // for an unknown bubble and report it as moved.
    for (Ball* b : FieldBubbles())
        if (b != &shot && before.count(b) != 0 && !(b->transform().localPosition() == before[b])) ++moving;
    EXPECT_GT(moving, 0);

    ASSERT_TRUE(WaitForPlaying());
    RunSeconds(2.0F);  // the farthest bubbles swing slowest
    for (Ball* b : FieldBubbles()) {
        if (b == &shot || before.count(b) == 0) continue;
        EXPECT_EQ(b->transform().localPosition(), before[b]) << b->gameObject().name() << " is back in its place";
        EXPECT_FALSE(b->animStarted);
    }
    EXPECT_TRUE(FieldConsistent(*engine_));
}

TEST_F(ShotLanding, ARotationCentreNeverShakes) {
    PlayLevel(LevelText(0, FullRows(3)));
    Guide();
    Ball* centre = Lowest();
    ASSERT_NE(centre, nullptr);
    // The tag has to be in place before the shot lands, since it is what exempts the bubble from
    // the shake.
    centre->gameObject().SetTag("centerball");
    const engine::Vec3 at = centre->transform().localPosition();
    Ball& shot = Launcher();
    Paint(shot, ItemColor::YELLOW);
    Shoot(centre->transform().position().xy());
    bool everMoved = false;
    // Checks after every step and latches the result, because a swing that had already returned by
    // frame 60 would go unnoticed in a single look at the end.
    for (int i = 0; i < 60; ++i) {
        engine_->Step();
        everMoved = everMoved || !(centre->transform().localPosition() == at);
    }
    EXPECT_FALSE(everMoved);
    EXPECT_TRUE(centre->animStarted) << "shaken once, it stays marked and never moves";
    ASSERT_TRUE(WaitForPlaying());
}

TEST_F(ShotLanding, OnARoundLevelTheFieldTurnsTowardTheLanding) {
    StartLevel(LevelText(1, {{0, 0, 0, 0, B, B, B}, {0, 0, 0, R, 14, R}, {0, 0, 0, 0, B, B, B}}));
    RunSeconds(2.0F);  // the opening banner has gone
    GameEvent::SetGameStatus(GameState::Playing);
    // The pointer is tested before newBall because the launcher can still be empty while the level
    // starts.
    ASSERT_TRUE(
        engine_->RunUntil([this] { return Controller().lauchingBall && Controller().lauchingBall->newBall; }, 200));
    Guide();
    LockLevelRounded* field = LockLevelRounded::Instance.get();
    ASSERT_NE(field, nullptr) << "a Round level's field turns";
    EXPECT_EQ(field->newRot, 0.0F);
    Ball& shot = Launcher();
    Paint(shot, ItemColor::YELLOW);
    Ball* aim = Lowest();
    ASSERT_NE(aim, nullptr);
    // Aiming 0.2 to the left of the bubble's centre makes the hit off-centre.
    Shoot(aim->transform().position().xy() + Vec2{-0.2F, 0.0F});
    ASSERT_TRUE(engine_->RunUntil([&shot] { return shot.square != nullptr; }, 300));
    EXPECT_NE(field->newRot, 0.0F);
    EXPECT_TRUE(field->addForce);
    ASSERT_TRUE(WaitForPlaying());
    EXPECT_NE(field->transform().rotation(), 0.0F) << "the field eases toward its new angle";
}

TEST_F(ShotLanding, ATouchThatEndsOnTheFieldFiresLikeAClick) {
    PlayLevel(LevelText(0, FullRows(3)));
    engine_->input().SetTouchSupported(true);
    Ball& shot = Launcher();
    Paint(shot, ItemColor::YELLOW);
    const Vec2 screen = ToScreen({0.0F, 2.0F});
    // Each touch phase gets its own step: Began only arms the shot, and Ended at the same point
    // launches it and clears touchBegin.
    engine_->input().QueueTouch(0, screen, engine::TouchPhase::Began);
    engine_->Step();
    EXPECT_TRUE(shot.touchBegin);
    EXPECT_FALSE(shot.launched);
    engine_->input().QueueTouch(0, screen, engine::TouchPhase::Ended);
    engine_->Step();
    EXPECT_TRUE(shot.launched);
    EXPECT_FALSE(shot.touchBegin);
    ASSERT_TRUE(WaitForPlaying());
    EXPECT_TRUE(FieldConsistent(*engine_));
    engine_->input().SetTouchSupported(false);
}

}  // namespace
}  // namespace bobblimo::testing
