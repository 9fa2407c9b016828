/*
 * Takes a one-row level to the pause panel and checks which ways out of it cost a life. Both tests
 * start the level through the fixture, set the life count on the profile, and set the Playing
 * phase by hand. The first drives the panel with queued Escape keys; the second calls RestartLevel
 * on the panel's AnimationManager. Lives are read from the InitScript::Lifes static, and from the
 * store to see that the cost was written there too.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/progress/InitScript.hpp"
#include "game/progress/menus/AnimationManager.hpp"
#include "game/scenes/GameSceneFixture.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;

const char* const kOneRow = "MODE 0\nSIZE 11/1\nLIMIT 0/20\n1 2 3 1 2 3 1 2 3 1 2\n";

class LeavingALevel : public testing::GameSceneFixture {
protected:
    [[nodiscard]] bool Shown(const char* name) const {
        const engine::GameObject* o = engine_->FindIncludingInactive(name);
        return o != nullptr && o->activeInHierarchy();
    }
    // The two frames after the release let it be handled, so a following Press counts as a new key
    // press.
    void Press(int heldFrames) {
        engine_->input().QueueKeyDown(engine::Key::Escape);
        engine_->RunFrames(heldFrames);
        engine_->input().QueueKeyUp(engine::Key::Escape);
        engine_->RunFrames(2);
    }
};

// Leaving a level costs a life now, so the back key pauses and only the pause panel's Quit leaves.
TEST_F(LeavingALevel, EscapeOpensThePausePanelAndASecondPressClosesIt) {
    bool mapBuilt = false;
    // A bare "map" scene whose builder just raises the flag, so mapBuilt tells whether the level
    // was really left.
    engine_->scenes().Register("map", [&mapBuilt](engine::Scene&) { mapBuilt = true; });
    StartLevel(kOneRow);
    // Needs the started level, which creates the profile. Full lives are 5, so spending 2 leaves
    // the 3 expected below.
    InitScript::Instance->RestoreLifes();
    InitScript::Instance->SpendLife(2);
    GameEvent::SetGameStatus(GameState::Playing);

    Press(4);  // held a few frames: the press that opened the panel does not close it again
    EXPECT_TRUE(Shown("MenuPause"));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Pause);
    EXPECT_FALSE(mapBuilt);
    EXPECT_EQ(InitScript::Lifes, 3);

    Press(1);
    EXPECT_FALSE(Shown("MenuPause"));
    EXPECT_FALSE(mapBuilt);
    EXPECT_EQ(InitScript::Lifes, 3) << "pausing and going on costs nothing";

    GameEvent::SetGameStatus(GameState::Playing);
    Press(1);
    ASSERT_TRUE(Shown("MenuPause"));
    engine_->FindIncludingInactive("MenuPause")->GetComponent<AnimationManager>()->Quit();
    engine_->RunFrames(2);
    EXPECT_TRUE(mapBuilt);
    EXPECT_EQ(InitScript::Lifes, 2) << "leaving mid-play costs a life";
    EXPECT_EQ(engine_->store().GetInt("Lifes"), 2);
}

// Restarting from the pause panel abandons the attempt: it costs a life, and needs one for the next.
TEST_F(LeavingALevel, RestartingMidPlayCostsALife) {
    StartLevel(kOneRow);
    InitScript::Instance->RestoreLifes();
    InitScript::Instance->SpendLife(3);  // 2 of 5
    GameEvent::SetGameStatus(GameState::Playing);
    GameEvent::SetGameStatus(GameState::Pause);
    AnimationManager& pause = *engine_->FindIncludingInactive("MenuPause")->GetComponent<AnimationManager>();
    pause.RestartLevel();
    EXPECT_TRUE(engine_->scenes().loadPending());
    EXPECT_EQ(InitScript::Lifes, 1);
    EXPECT_EQ(engine_->store().GetInt("Lifes"), 1);
    // Carries out the pending load, which builds the scene anew; the panel is therefore looked up
    // again below.
    engine_->RunFrames(2);

    GameEvent::SetGameStatus(GameState::Playing);
    GameEvent::SetGameStatus(GameState::Pause);
    AnimationManager& again = *engine_->FindIncludingInactive("MenuPause")->GetComponent<AnimationManager>();
    // One life is left: paying for leaving would make it 0, with none for the next attempt, so
    // nothing is loaded or spent.
    again.RestartLevel();
    EXPECT_FALSE(engine_->scenes().loadPending()) << "the last life cannot pay for leaving and a new attempt";
    EXPECT_EQ(InitScript::Lifes, 1);
}

}  // namespace
}  // namespace bobblimo
