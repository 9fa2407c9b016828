// The aiming guide as the player reads it: a faint bubble where the shot will settle, and dots
// spaced evenly along the way even while the aim is held still.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteRenderer.hpp"
#include "game/ItemCodes.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/ShotFixture.hpp"

namespace bobblimo::testing {
namespace {

using namespace cells;

using engine::Vec2;

class AimingGuide : public ShotFixture {
protected:
    // Reads the first set of guide dots and leaves out empty or hidden ones. A DrawLine must
    // already be in the scene, as it is used unchecked.
    [[nodiscard]] std::vector<Vec2> ShownDots() const {
        std::vector<Vec2> at;
        const DrawLine* guide = engine_->FindObjectOfType<DrawLine>();
        for (const auto& dot : guide->pointers[0])
            if (dot && dot->activeSelf()) at.push_back(dot->transform().position().xy());
        return at;
    }
    [[nodiscard]] Vec2 Launcher() const { return Controller().boxCatapult->transform().position().xy(); }
    [[nodiscard]] engine::GameObject& Ghost() const { return *engine_->FindObjectOfType<DrawLine>()->landingGhost; }
};

// Three rows across, and a gap in the middle of the lowest one.
std::vector<std::vector<int>> Field() {
    // Columns 4 to 6 of the third row, counted from 0, are empty, so a shot from below can settle
    // inside the gap as well as under the bubbles.
    return {std::vector<int>(FieldGeometry::kColumns, B), std::vector<int>(FieldGeometry::kColumns, R), {B, R, B, R, 0, 0, 0, R, B, R, B}};
}

TEST_F(AimingGuide, AFaintBubbleShowsTheCellTheShotSettlesIn) {
    const struct {
        const char* what;
        Vec2 aimOffset;  // from the launcher
    } cases[] = {{"straight up", {0.05F, 6.0F}}, {"to the left", {-1.6F, 6.0F}}, {"off the right wall", {3.0F, 3.0F}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayLevel(LevelText(0, Field()));
        Guide();
        const Vec2 aim = Launcher() + c.aimOffset;
        Press(aim);
        Hold(aim, 4);
        ASSERT_TRUE(Ghost().activeSelf()) << "no landing bubble shown";
        const auto* picture = Ghost().GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(picture->sprite, Controller().lauchingBall->sprite()->sprite) << "it is the bubble about to be shot";
        EXPECT_LT(picture->color.a, 0.6F) << "and faint";
        // Read while the aim is still held, because the release hides the landing bubble.
        const Vec2 predicted = Ghost().transform().position().xy();

        // Taken before the release, so the test follows this bubble and not whichever one the
        // launcher holds next.
        Ball* shot = Controller().lauchingBall.get();
        Release(aim);
        EXPECT_FALSE(Ghost().activeSelf()) << "gone once the shot leaves";
        // A bubble has settled once its square is set; 600 frames give it ten seconds at 60 a
        // second.
        ASSERT_TRUE(engine_->RunUntil([shot] { return shot == nullptr || shot->square; }, 600));
        ASSERT_TRUE(shot->square);
        const Vec2 landed = shot->square->transform().position().xy();
        EXPECT_NEAR(landed.x, predicted.x, 1e-3F);
        EXPECT_NEAR(landed.y, predicted.y, 1e-3F);
        // Rebuilds the engine so the next case meets an untouched field. The SetUp after the last
        // case leaves a live engine for the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(AimingGuide, DotsStayEvenlySpacedWhileTheAimIsHeld) {
    PlayLevel(LevelText(0, Field()));
    Guide();
    const Vec2 aim = Launcher() + Vec2{0.6F, 6.0F};
    Press(aim);
    // Checks after every single frame, since dots that drift along the path might overlap for a
    // moment only.
    for (int frame = 0; frame < 90; ++frame) {
        Hold(aim, 1);
        const std::vector<Vec2> dots = ShownDots();
        // Without a minimum count, the spacing check below would pass with no dots shown at all.
        ASSERT_GE(dots.size(), 5U) << "frame " << frame;
        // Compares each pair once: five dots make ten pairs.
        for (std::size_t i = 0; i < dots.size(); ++i)
            for (std::size_t j = i + 1; j < dots.size(); ++j)
                ASSERT_GT(Vec2::Distance(dots[i], dots[j]), 0.3F)
                    << "two dots stacked at frame " << frame << " (" << dots[i].x << ", " << dots[i].y << ")";
    }
    Release(aim);
}

}  // namespace
}  // namespace bobblimo::testing
