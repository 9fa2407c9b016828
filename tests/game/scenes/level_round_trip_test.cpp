/*
 * Makes whole trips from the map into a level and back, and checks what a win or a loss leaves
 * behind. Each test enters through EnterLevel, then ends the level by setting the phase, or in the
 * last test with a real shot. A handler of the end panel then asks for the map, and FinishLoad
 * runs the frames that carry out the load. Lives and stars outlast the scenes in the InitScript
 * statics and the store, while scene objects are built anew and must be looked up again after a
 * load.
 */
#include <string>

#include "engine/resources/Resources.hpp"
#include "game/hud/HudBuilder.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/DrawLine.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/BoostVariables.hpp"
#include "game/progress/menus/MenuComplete.hpp"
#include "game/scenes/GameSceneBuilder.hpp"
#include "game/scenes/MapSceneFixture.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;

/// The real playfield with the level's counters and menus, reached from the real map.
class LevelRoundTrip : public testing::MapSceneFixture {
protected:
    void SetUp() override {
        registerStandInGame = false;
        MapSceneFixture::SetUp();
        engine_->scenes().Register("game", [](engine::Scene& scene) {
            GameSceneBuilder::Build(scene);
            HudBuilder::Build(scene);
            MenuPanels::BuildGameMenus(scene);
        });
    }
    // Picks the level through the profile and the play panel's handler, without pointer input. The
    // last check matters because the tests go on to use mainscript::Instance directly.
    void EnterLevel(int level) {
        Load("map");
        ASSERT_TRUE(InitScript::Instance->OnLevelClicked(level));
        Handler("MenuPlay").Play();
        FinishLoad();
        ASSERT_EQ(engine_->scenes().activeSceneName(), "game");
        ASSERT_TRUE(mainscript::Instance);
    }
    // Counts the stars now active on the win panel and skips empty entries; the panel must exist,
    // shown or not.
    int ShownStars() const {
        int shown = 0;
        for (const auto& star : Object("MenuComplete")->GetComponent<MenuComplete>()->stars)
            if (star && star->activeSelf()) ++shown;
        return shown;
    }
};

TEST_F(LevelRoundTrip, TheWinPanelShowsTheEarnedStarsOneByOne) {
    EnterLevel(1);
    // Set before the phase changes, because opening the panel starts the star sequence at once.
    mainscript::Instance->stars = 2;
    GameEvent::SetGameStatus(GameState::WinMenu);
    ASSERT_TRUE(Shown("MenuComplete"));
    EXPECT_EQ(ShownStars(), 1) << "the first star at once";
    // 33 frames are 0.55 seconds at 60 a second, just past the half-second step.
    engine_->RunFrames(33);
    EXPECT_EQ(ShownStars(), 2) << "the second half a second later";
    // Another second covers two more steps, in which a third star would appear if the sequence ran
    // past the earned count.
    engine_->RunFrames(60);
    EXPECT_EQ(ShownStars(), 2) << "no more than earned";
    Handler("MenuComplete").OnFinished();  // the opening animation's end starts the sequence over
    // Back to one star: the restart hides those already shown before counting up again.
    EXPECT_EQ(ShownStars(), 1);
    engine_->RunFrames(33);
    EXPECT_EQ(ShownStars(), 2);
    Handler("MenuComplete").Next();
    FinishLoad();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "map");
}

TEST_F(LevelRoundTrip, LosingTheLevelCostsOneLife) {
    EnterLevel(1);
    ASSERT_EQ(InitScript::Lifes, 5);
    // Starts the losing path: the banner comes first, closing it opens the game over panel, and
    // that panel's Play leads back to the map.
    GameEvent::SetGameStatus(GameState::PreFailed);
    ASSERT_TRUE(Shown("PreFailedBanner"));
    Handler("PreFailedBanner").CloseMenu();
    EXPECT_TRUE(Shown("MenuGameOver"));
    Handler("MenuGameOver").Play();
    FinishLoad();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "map");
    EXPECT_EQ(InitScript::Lifes, 4);
    EXPECT_TRUE(Map().GetLevel(2)->IsLocked) << "a lost level opens nothing";
}

TEST_F(LevelRoundTrip, AWonLevelShowsItsStarsOnTheMapAndOpensTheNext) {
    EnterLevel(1);
    const int lifes = InitScript::Lifes;
    // The goal met with a high score: what the level-end check acts on.
    mainscript::SetScore(1'000'000);
    // Lets one frame pass with the new score before the win begins, so per-frame code has seen it.
    engine_->Step();
    GameEvent::SetGameStatus(GameState::WinProccess);
    // Waits at most 3600 frames, a minute at 60 a second, for the win sequence to reach its menu.
    ASSERT_TRUE(engine_->RunUntil([] { return GameEvent::GameStatus() == GameState::WinMenu; }, 60 * 60));
    EXPECT_TRUE(Shown("MenuComplete"));
    // The exact number is left open; it is kept to compare with what the map shows later.
    const int stars = store().GetInt(StoreKeys::LevelStarsCount(1));
    EXPECT_GE(stars, 1);
    // The lives are already full on entry, so with 5 lives and a cap of 5 this is min(6, 5) = 5.
    EXPECT_EQ(InitScript::Lifes, std::min(lifes + 1, InitScript::CapOfLife)) << "a win gives a life back, capped";
    Handler("MenuComplete").CloseMenu();
    FinishLoad();
    ASSERT_EQ(engine_->scenes().activeSceneName(), "map");
    EXPECT_FALSE(Map().GetLevel(2)->IsLocked);
    // A win opens the next level and not the one after it.
    EXPECT_TRUE(Map().GetLevel(3)->IsLocked);
    EXPECT_EQ(Map().GetLevel(1)->StarsCount, stars);
    int shown = 0;
    for (const auto& star : Map().GetLevel(1)->starObjects)
        if (star && star->activeSelf()) ++shown;
    EXPECT_EQ(shown, stars);
    // The character on the map has moved on to stand at the newly opened level.
    EXPECT_FLOAT_EQ(Map().character->transform().position().x, Map().GetLevel(2)->transform().position().x);
}

TEST_F(LevelRoundTrip, RealShotsWinLevelOneAndTheMapOpensLevelTwo) {
    // Level 1 made easy: three blue bubbles in the middle of the top row, one colour in play.
    std::string text = "MODE 0\nSIZE 11/1\nLIMIT 0/10\nCOLOR LIMIT 1\nSTARS 10/20/30\n";
    // With 11 columns this writes "0 0 0 0 1 1 1 0 0 0 0", the last number followed by a line
    // break instead of a space.
    for (int c = 0; c < FieldGeometry::kColumns; ++c) text += std::string(c >= 4 && c <= 6 ? "1" : "0") + (c + 1 < FieldGeometry::kColumns ? " " : "\n");
    // Must be in place before EnterLevel, since the level text is read on the way in.
    engine_->resources().AddText("Levels/1", text);
    EnterLevel(1);
    // The field scrolls in, the goal banner ends by itself, and level 1 opens the first tutorial.
    ASSERT_TRUE(engine_->RunUntil([this] { return Shown("MenuTutorial"); }, 600));
    Handler("MenuTutorial").PlayTutorial();
    Handler("MenuTutorial").CloseMenu();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    // The shot needs a DrawLine in the scene, so one is added when the builders have not made it,
    // with a frame for it to start.
    if (engine_->FindObjectOfType<DrawLine>() == nullptr) {
        engine_->CreateObject("DrawLine").AddComponent<DrawLine>();
        engine_->Step();
    }
    // A shot can be fired only once the launcher holds a bubble that is marked as new.
    ASSERT_TRUE(engine_->RunUntil(
        [] { return mainscript::Instance->lauchingBall && mainscript::Instance->lauchingBall->newBall; }, 300));
    engine::Vec2 target{};
    // Each bubble found replaces the one before, so the target is the last one; the three lie side
    // by side, so it serves as well as the others.
    for (engine::Transform* child : Object("-Ball")->transform().children())
        if (child->gameObject().GetComponent<Ball>() != nullptr) target = child->position().xy();
    const engine::Camera* camera = engine::Camera::main(*engine_);
    // Aim half way along the line from the launcher, clear of the counters at the top.
    const engine::Vec2 launcher = mainscript::Instance->lauchingBall->transform().position().xy();
    // Halving the distance keeps the direction: from (0, -4) to (0, 4) the aim point is (0, 0),
    // and the shot still flies on to the target.
    const engine::Vec2 aim = launcher + (target - launcher) * 0.5F;
    const engine::Vec2 screen = camera->WorldToScreenPoint({aim.x, aim.y, 0.0F}).xy();
    ASSERT_FALSE(engine_->input().IsPointerOverUI(screen)) << "no panel is left over the field";
    engine_->input().QueuePointerDown(screen);
    engine_->Step();
    // The aim is held for two frames before the release that fires.
    for (int i = 0; i < 2; ++i) {
        engine_->input().QueuePointerMove(screen);
        engine_->Step();
    }
    engine_->input().QueuePointerUp(screen);
    engine_->Step();
    // The level text allows 10 moves, so one shot leaves 9.
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 9.0F) << "the shot took one move";
    // With one colour in play the shot matches the three blue bubbles, so this single shot is
    // enough to win.
    ASSERT_TRUE(engine_->RunUntil([] { return GameEvent::GameStatus() == GameState::WinMenu; }, 60 * 60))
        << "phase " << ToString(GameEvent::GameStatus());
    EXPECT_TRUE(Shown("MenuComplete"));
    const int stars = store().GetInt(StoreKeys::LevelStarsCount(1));
    EXPECT_GE(stars, 1);
    Handler("MenuComplete").CloseMenu();
    FinishLoad();
    ASSERT_EQ(engine_->scenes().activeSceneName(), "map");
    EXPECT_EQ(Map().GetLevel(1)->StarsCount, stars);
    EXPECT_FALSE(Map().GetLevel(2)->IsLocked);
    EXPECT_TRUE(Map().GetLevel(3)->IsLocked);
}

}  // namespace
}  // namespace bobblimo
