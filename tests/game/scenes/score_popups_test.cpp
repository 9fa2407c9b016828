// Score pop-ups: with the shipped settings a popped bubble shows its points where it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/scenes/GameSceneFixture.hpp"

namespace bobblimo::testing {
namespace {

// The digits run 1 2 3 over and over, so no two neighbours in a row are alike. The second row has
// ten entries to the first row's eleven.
const char* const kTwoRows = "MODE 0\nSIZE 11/2\nLIMIT 0/20\n1 2 3 1 2 3 1 2 3 1 2\n2 3 1 2 3 1 2 3 1 2\n";

class ScorePopups : public GameSceneFixture {};

TEST_F(ScorePopups, APoppedBubbleShowsItsPointsWhereItWasWithTheShippedSettings) {
    StartLevel(kTwoRows);
    ASSERT_NE(LevelEditorBase::THIS, nullptr);
    EXPECT_TRUE(LevelEditorBase::THIS->showPopupScores) << "on in the settings the game ships";
    engine::GameObject* canvas = engine_->Find("CanvasScore");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_TRUE(canvas->GetComponent<engine::Canvas>()->worldSpace) << "the numbers sit over the field";

    GameEvent::SetGameStatus(GameState::Playing);
    std::vector<Ball*> bubbles = FieldBubbles();
    ASSERT_GE(bubbles.size(), 2U);
    // Score, place and points are all read before the bubble is destroyed, since it may not be
    // there to ask afterwards.
    const int before = mainscript::Score();
    const engine::Vec3 at = bubbles[0]->transform().position();
    const int points = bubbles[0]->itemKind().score;
    bubbles[0]->destroy(false, {}, nullptr);
    engine_->Step();

    // One popped bubble gives exactly one number, so the first child is the one to examine.
    ASSERT_EQ(canvas->transform().childCount(), 1);
    engine::Transform* popup = canvas->transform().GetChild(0);
    EXPECT_NEAR(popup->position().x, at.x, 1e-3F);
    EXPECT_NEAR(popup->position().y, at.y, 1e-3F);
    const auto* text = popup->gameObject().GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_GT(mainscript::Score(), before);
    // The text must equal what the score really gained, which may be more than the bubble's own
    // points; the next check therefore sets those points only as a lower limit.
    EXPECT_EQ(text->text, std::to_string(mainscript::Score() - before));
    EXPECT_GE(mainscript::Score() - before, points);
    EXPECT_GT(text->fontSize, 0.0F);
    // Just past one second, so the number's full time has run out.
    RunSeconds(1.1F);
    EXPECT_EQ(canvas->transform().childCount(), 0) << "each number goes after a second";
}

}  // namespace
}  // namespace bobblimo::testing
