// Where the HUD's pieces land on real screens: the three star marks on the score bar clear of the
// goal icon and the moves badge, and the lamps clear of the pots and the launcher's slots.
#include <gtest/gtest.h>

#include <optional>
#include <vector>
#include <string>

#include "engine/render/Camera.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/scenes/GameSceneFixture.hpp"

namespace bobblimo::testing {
namespace {

// Every lamp switched on, with bubbles of each lamp's colour (orange, green, blue, yellow).
const char* const kAllLamps =
    "MODE 0\nSIZE 11/2\nLIMIT 0/20\nSTARS 300/600/900\nPOWERUPS 1/1/1/1\n6 2 1 5 6 2 1 5 6 2 1\n2 1 5 6 2 1 5 6 2 1\n";

// Starts a level at each screen size in the list at the bottom and compares HUD pieces as
// rectangles in screen pixels. UI elements give their own screen rectangle, while pots and
// launcher slots live in the world and are projected through the main camera, so both kinds can be
// tested for overlap in one space. The screen size is set before the level starts, and a few
// frames run before positions are read.
class HudLayout : public GameSceneFixture, public ::testing::WithParamInterface<engine::Vec2> {
protected:
    // Empty when the object is missing, has no UIRect, or the rect has no screen rectangle yet, so
    // one assertion on the result covers all three. Inactive objects are found as well, so a
    // result does not prove that the piece is visible.
    [[nodiscard]] std::optional<engine::Rect> ScreenRect(const std::string& name) const {
        engine::GameObject* o = engine_->FindIncludingInactive(name);
        const auto* rect = o != nullptr ? o->GetComponent<engine::UIRect>() : nullptr;
        return rect != nullptr ? rect->screenRect() : std::nullopt;
    }
    /// A world box around `centre` in screen pixels.
    [[nodiscard]] engine::Rect WorldBox(engine::Vec3 centre, engine::Vec2 half) const {
        // Needs a main camera. The box lies at z = 0 whatever the centre's z, and half is half the
        // extent: {0.9, 0.55} covers 1.8 by 1.1 world units. Sorting the corners keeps width and
        // height positive whichever way the screen axes run.
        const engine::Camera* camera = engine::Camera::main(*engine_);
        const engine::Vec3 a = camera->WorldToScreenPoint({centre.x - half.x, centre.y - half.y, 0.0F});
        const engine::Vec3 b = camera->WorldToScreenPoint({centre.x + half.x, centre.y + half.y, 0.0F});
        return engine::Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    [[nodiscard]] static std::string Name(engine::Vec2 s) {
        return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
    }
};

TEST_P(HudLayout, ThreeStarMarksOnTheBarClearOfTheGoalIconAndTheMovesBadge) {
    engine_->SetScreenSize(GetParam());
    StartLevel(kAllLamps);
    engine_->RunFrames(3);
    const auto bar = ScreenRect("ProgressBar");
    const auto icon = ScreenRect("Target_Icon");
    const auto badge = ScreenRect("MovesBadge");
    ASSERT_TRUE(bar && icon && badge);
    EXPECT_FALSE(bar->Overlaps(*icon)) << Name(GetParam());
    EXPECT_FALSE(bar->Overlaps(*badge)) << Name(GetParam());
    for (const char* star : {"Star1", "Star2", "Star3"}) {
        // The marks are looked up below the bar, not in the whole scene, because other objects
        // carry the same star names.
        engine::GameObject* bar3 = engine_->FindIncludingInactive("ProgressBar");
        engine::Transform* t = bar3->transform().Find(star);
        ASSERT_NE(t, nullptr) << star;
        EXPECT_TRUE(t->gameObject().activeInHierarchy()) << star;
        const auto mark = t->gameObject().GetComponent<engine::UIRect>()->screenRect();
        ASSERT_TRUE(mark);
        // The two ends differ: at the left a mark may stick out by up to half its width, since its
        // middle is what must lie on the bar, while at the right its edge may pass the bar's end
        // by half a pixel at most.
        const float middle = mark->x + mark->width / 2.0F;
        EXPECT_GE(middle, bar->x) << star << " on " << Name(GetParam());
        EXPECT_LE(mark->xMax(), bar->xMax() + 0.5F) << star << " on " << Name(GetParam());
        EXPECT_FALSE(mark->Overlaps(*icon)) << star << " touches the goal icon on " << Name(GetParam());
    }
}

TEST_P(HudLayout, LampsStandClearOfThePotsAndTheLauncherSlots) {
    engine_->SetScreenSize(GetParam());
    StartLevel(kAllLamps);
    engine_->RunFrames(3);
    int shown = 0;
    for (const char* lamp : {"LampFIRE", "LampGROW", "LampWATER", "LampTRIPLE"}) {
        engine::GameObject* obj = engine_->FindIncludingInactive(lamp);
        ASSERT_NE(obj, nullptr) << lamp;
        // A hidden lamp is passed over here and caught by the count after the loop; without that
        // count the test would pass with no lamp shown at all.
        if (!obj->activeInHierarchy()) continue;
        ++shown;
        const auto at = ScreenRect(lamp);
        ASSERT_TRUE(at);
        for (int i = 1; i <= 4; ++i) {
            engine::GameObject* pot = engine_->Find("Pot" + std::to_string(i));
            ASSERT_NE(pot, nullptr);
            EXPECT_FALSE(at->Overlaps(WorldBox(pot->transform().position(), {0.9F, 0.55F})))
                << lamp << " on pot " << i << " on " << Name(GetParam());
        }
        for (const char* slot : {"boxCatapult", "boxSecond", "boxFirst"})
            EXPECT_FALSE(at->Overlaps(WorldBox(engine_->Find(slot)->transform().position(), {0.4F, 0.4F})))
                << lamp << " over " << slot << " on " << Name(GetParam());
        for (const char* boost : {"BoostColor", "BoostAim", "BoostExtra"})
            EXPECT_FALSE(at->Overlaps(*ScreenRect(boost))) << lamp << " over " << boost;
        // Below the lowest aim: a press on a lamp never takes an aim away.
        const engine::Camera* camera = engine::Camera::main(*engine_);
        // The lowest aim is a world height turned into pixels. Screen y grows upwards, so a lamp
        // whose top edge is smaller than this value lies wholly beneath the aiming band.
        const float lowestAim = camera->WorldToScreenPoint({0.0F, mainscript::Instance->lowerLineAngle, 0.0F}).y;
        EXPECT_LT(at->yMax(), lowestAim) << lamp << " reaches the aiming band on " << Name(GetParam());
        const engine::Vec2 screen = engine_->screenSize();
        EXPECT_TRUE(at->x >= 0.0F && at->xMax() <= screen.x && at->y >= 0.0F && at->yMax() <= screen.y)
            << lamp << " off the screen on " << Name(GetParam());
    }
    EXPECT_EQ(shown, 4);
    // Two columns of two, the lower left first.
    EXPECT_LT(ScreenRect("LampFIRE")->y, ScreenRect("LampGROW")->y);
    // Together with the line above this fixes the order: FIRE is below GROW and to the left of
    // WATER.
    EXPECT_LT(ScreenRect("LampFIRE")->x, ScreenRect("LampWATER")->x);
}

TEST_P(HudLayout, CloseThresholdsKeepTheirMarksApart) {
    engine_->SetScreenSize(GetParam());
    // 94 % and 100 %: on the bar the second mark would sit under the third.
    StartLevel("MODE 0\nSIZE 11/1\nLIMIT 0/20\nSTARS 2010/4020/4270\n1 2 3 1 2 3 1 2 3 1 2\n");
    engine_->RunFrames(3);
    engine::GameObject* bar = engine_->FindIncludingInactive("ProgressBar");
    // Copies of the rectangles, in star order, so neighbours in this list are neighbours on the
    // bar.
    std::vector<engine::Rect> marks;
    for (const char* star : {"Star1", "Star2", "Star3"})
        marks.push_back(*bar->transform().Find(star)->gameObject().GetComponent<engine::UIRect>()->screenRect());
    for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
        // Positive where two marks run into each other, negative where there is a gap. A quarter
        // of a mark's width is tolerated, so 40 pixel marks may overlap by 10. The check on the
        // left edges keeps the order from flipping.
        const float overlap = marks[i].xMax() - marks[i + 1].x;
        EXPECT_LE(overlap, 0.25F * marks[i].width) << "marks " << i + 1 << " and " << i + 2 << " on " << Name(GetParam());
        EXPECT_LT(marks[i].x, marks[i + 1].x);
    }
}

// Height to width runs from 1.33 (1536x2048) to about 2.17 (1125x2436), so the layout is tried on
// both squat and tall screens.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(engine::Vec2{540, 960}, engine::Vec2{1080, 1920}, engine::Vec2{1080, 2280},
                                           engine::Vec2{1125, 2436}, engine::Vec2{1242, 2688}, engine::Vec2{1536, 2048},
                                           engine::Vec2{720, 1280}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& p) {
                             // GoogleTest wants unique names made of letters, digits or
                             // underscores, so the sizes are cut to whole pixels and joined by an
                             // x. Two screens of equal size would clash.
                             return std::to_string(static_cast<int>(p.param.x)) + "x" +
                                    std::to_string(static_cast<int>(p.param.y));
                         });

}  // namespace
}  // namespace bobblimo::testing
