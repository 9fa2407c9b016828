// The phase machine on its own object: what a change raises, in which order, and the timed returns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/common/BoostVariables.hpp"
#include "game/progress/map/LevelsMap.hpp"
#include "game/progress/map/MapLevel.hpp"
#include "game/progress/menus/MenuManager.hpp"

namespace bobblimo {
namespace {

// Runs a bare engine holding one GameEvent object and records each phase raised. raised_ keeps the
// new phase from the event, and seenDuring_ keeps what GameStatus() answers at that same moment,
// so the two together show whether the value was stored before or after the event.
class GamePhase : public ::testing::Test {
protected:
    void SetUp() override {
        // LevelData is static and outlives a test, so it is reset on both sides to keep limits
        // from leaking between tests.
        LevelData::Reset();
        engine_ = std::make_unique<engine::Engine>();
        engine_->log().SetEchoToStderr(false);
        engine_->log().StartCapture();
        engine_->CreateObject("GameEvent").AddComponent<GameEvent>();
        statusSub_ = engine::Subscription<GameState>(GameEvent::OnStatus, [this](GameState s) {
            raised_.push_back(s);
            seenDuring_.push_back(GameEvent::GameStatus());
        });
    }
    void TearDown() override {
        // The subscription goes first, so a phase raised while the engine is torn down no longer
        // reaches the lists of this fixture.
        statusSub_.Reset();
        engine_.reset();
        LevelData::Reset();
    }
    // Counts on 60 frames a second. The added frame makes up for the cut to a whole number: 0.5 s
    // runs 31 frames.
    void RunSeconds(float seconds) { engine_->RunFrames(static_cast<int>(seconds * 60.0F) + 1); }

    std::unique_ptr<engine::Engine> engine_;
    engine::Subscription<GameState> statusSub_;
    std::vector<GameState> raised_;
    std::vector<GameState> seenDuring_;
};

TEST_F(GamePhase, StartsLoadingAndOnlyAChangeRaises) {
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Loading);
    GameEvent::SetGameStatus(GameState::Pause);
    // Setting the same phase again is no change: nothing is raised, and oldStatus still names
    // Loading instead of becoming Pause.
    GameEvent::SetGameStatus(GameState::Pause);
    EXPECT_EQ(raised_, std::vector<GameState>{GameState::Pause});
    EXPECT_EQ(GameEvent::Instance->oldStatus, GameState::Loading);
}

TEST_F(GamePhase, ListenersSeeThePhaseBeingLeft) {
    GameEvent::SetGameStatus(GameState::Pause);
    GameEvent::SetGameStatus(GameState::PrePlayBanner);
    // The event goes out before the new value is stored, so a listener gets the new phase as its
    // argument and reads the old one from GameStatus().
    EXPECT_EQ(seenDuring_, (std::vector<GameState>{GameState::Loading, GameState::Pause}));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::PrePlayBanner);
}

TEST_F(GamePhase, AListenersOwnChangeLosesToTheOuterValue) {
    // The recorder subscribed first and so notes Pause before this listener sets GameOver. That
    // inner change runs to its end and is stored, then the outer call stores Pause over it. The
    // check on Pause keeps the listener from calling itself again for GameOver.
    engine::Subscription<GameState> meddler(GameEvent::OnStatus, [](GameState s) {
        if (s == GameState::Pause) GameEvent::SetGameStatus(GameState::GameOver);
    });
    GameEvent::SetGameStatus(GameState::Pause);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Pause);
    EXPECT_EQ(raised_, (std::vector<GameState>{GameState::Pause, GameState::GameOver}));
}

TEST_F(GamePhase, TutorialIsNeverStoredAndListenersAlreadyReadPlaying) {
    GameEvent::SetGameStatus(GameState::PrePlayBanner);
    // Tutorial is turned into Playing, and unlike other changes it is stored before the event goes
    // out. oldStatus still holds the banner phase that was left.
    GameEvent::SetGameStatus(GameState::Tutorial);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    EXPECT_EQ(raised_.back(), GameState::Playing);
    EXPECT_EQ(seenDuring_.back(), GameState::Playing);
    EXPECT_EQ(GameEvent::Instance->oldStatus, GameState::PrePlayBanner);
}

TEST_F(GamePhase, NextTurnOnlyWhenPlayFollowsAShot) {
    int turns = 0;
    engine::Subscription<> counter(GameEvent::OnNextTurn, [&turns] { ++turns; });
    GameEvent::SetGameStatus(GameState::Playing);
    GameEvent::SetGameStatus(GameState::BlockedGame);
    GameEvent::SetGameStatus(GameState::Playing);
    // Of the two changes to Playing so far, the one from Loading does not count and the one from
    // BlockedGame does. The later return from Pause adds nothing either.
    EXPECT_EQ(turns, 1);
    GameEvent::SetGameStatus(GameState::Pause);
    GameEvent::SetGameStatus(GameState::Playing);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
}

TEST_F(GamePhase, WaitAfterCloseReturnsToPlayAfterASecondAndRestartsWhenSetAgain) {
    GameEvent::SetGameStatus(GameState::WaitAfterClose);
    RunSeconds(0.5F);
    GameEvent::SetGameStatus(GameState::WaitAfterClose);  // unchanged: raises nothing, restarts the wait
    EXPECT_EQ(raised_.size(), 1U);
    // Now about 1.05 s after the first close but only 0.55 s after the second. Had the first wait
    // still been running, the phase would already be Playing.
    RunSeconds(0.55F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitAfterClose) << "the first wait was replaced by the second";
    RunSeconds(0.5F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing) << "a second after the second close";
}

TEST_F(GamePhase, AMenuOpenedDuringTheWaitKeepsItsPhase) {
    GameEvent::SetGameStatus(GameState::WaitAfterClose);
    RunSeconds(0.5F);
    GameEvent::SetGameStatus(GameState::Pause);
    // Runs well past the second at which the wait would have returned to Playing, so a late return
    // would show up as a lost Pause.
    RunSeconds(1.0F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Pause);
}

TEST_F(GamePhase, EndingPhasesClearTheOneLevelBoosts) {
    for (const GameState end : {GameState::GameOver, GameState::WinProccess}) {
        // Set again in each round, because the ending phase before has cleared both flags.
        BoostVariables::AimBoost = true;
        BoostVariables::ExtraSwitchBallsBoost = true;
        GameEvent::SetGameStatus(end);
        EXPECT_FALSE(BoostVariables::AimBoost) << ToString(end);
        EXPECT_FALSE(BoostVariables::ExtraSwitchBallsBoost) << ToString(end);
        // Leaves the ending phase, so the next one in the list is again a real change.
        GameEvent::SetGameStatus(GameState::Playing);
    }
}

TEST_F(GamePhase, ASecondWinDoesNotRestartTheWinSequence) {
    GameEvent::SetGameStatus(GameState::WinProccess);
    EXPECT_TRUE(GameEvent::Instance->winStarted);
    // Taken after the first win, so the count already includes its win sequence.
    const std::size_t routines = engine_->routines().Count();
    // Going back to play makes the second win a real change. Without it the call would be an
    // unchanged phase and the test would prove nothing about winStarted.
    GameEvent::SetGameStatus(GameState::Playing);
    BoostVariables::AimBoost = true;
    GameEvent::SetGameStatus(GameState::WinProccess);
    EXPECT_FALSE(BoostVariables::AimBoost) << "the boosts are cleared again";
    EXPECT_EQ(engine_->routines().Count(), routines) << "no second win sequence";
}

TEST_F(GamePhase, OutOfMovesTurnsIntoPreFailedAfterItsBanner) {
    LevelData::SetLimitAmount(0.0F);
    GameEvent::SetGameStatus(GameState::OutOfMoves);
    // The phase still holds at 1.4 s and has moved on 0.15 s later, so the banner lasts about a
    // second and a half.
    RunSeconds(1.4F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::OutOfMoves);
    RunSeconds(0.15F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::PreFailed);
}

TEST_F(GamePhase, MovesGrantedDuringTheBannerKeepThePhase) {
    LevelData::SetLimitAmount(0.0F);
    GameEvent::SetGameStatus(GameState::OutOfMoves);
    // The moves arrive after the phase was set. That the phase stays shows that the limit is
    // looked at when the banner ends, not when it starts.
    LevelData::SetLimitAmount(5.0F);
    RunSeconds(2.0F);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::OutOfMoves);
}

TEST_F(GamePhase, SceneLoadsSetTheMapPhaseAndAnnounceTheGame) {
    int entered = 0;
    engine::Subscription<> enter(GameEvent::OnEnterGame, [&entered] { ++entered; });
    int mapStates = 0;
    engine::Subscription<> map(GameEvent::OnMapState, [&mapStates] { ++mapStates; });
    // Both scenes bring their own GameEvent object, so the phase logic is present after either
    // load. The scene name alone decides which event is announced.
    for (const char* name : {"map", "game"})
        engine_->scenes().Register(name, [](engine::Scene& scene) {
            scene.CreateObject("GameEvent").AddComponent<GameEvent>();
        });
    engine_->scenes().LoadScene("game");
    engine_->Step();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(mapStates, 0);
    engine_->scenes().LoadScene("map");
    engine_->Step();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Map);
    EXPECT_EQ(mapStates, 1);
}

TEST_F(GamePhase, MapBookkeepingClearsTheWonMark) {
    engine_->store().SetInt("Won", 1);
    GameEvent::SetGameStatus(GameState::Map);
    // The default of -1 tells a mark cleared to 0 from one that is not there at all.
    EXPECT_EQ(engine_->store().GetInt("Won", -1), 0);
}

TEST_F(GamePhase, AWinAfterTheLastMapLevelShowsTheCongratulations) {
    struct Case {
        int openLevel;
        bool shown;
    };
    // The map gets three levels, so open level 3 is the last one and shows the menu, while 2 does
    // not.
    for (const Case c : {Case{3, true}, Case{2, false}}) {
        engine::GameObject& menus = engine_->CreateObject("Menus");
        auto& manager = menus.AddComponent<MenuManager>();
        engine::GameObject& congratulations = engine_->CreateObject("Congratulations", &menus.transform());
        congratulations.SetActive(false);
        manager.CongratulationsMenu = &congratulations;
        engine::GameObject& mapObject = engine_->CreateObject("Map");
        auto& map = mapObject.AddComponent<LevelsMap>();
        for (int i = 0; i < 3; ++i) map.levels.emplace_back(&engine_->CreateObject("Level", &mapObject.transform()).AddComponent<MapLevel>());
        // Written in each round, since entering the map phase sets it back to 0.
        engine_->store().SetInt("Won", 1);
        engine_->store().SetInt("OpenLevel", c.openLevel);
        // The first round ends in Map, so the phase has to leave it before setting it again counts
        // as a change.
        GameEvent::SetGameStatus(GameState::Playing);
        GameEvent::SetGameStatus(GameState::Map);
        EXPECT_EQ(congratulations.activeSelf(), c.shown) << "open level " << c.openLevel;
        EXPECT_EQ(engine_->store().GetInt("Won", -1), 0);
        // Both objects go, and a step follows, so that the second round works with its own menu
        // and map.
        engine_->Destroy(menus);
        engine_->Destroy(mapObject);
        engine_->Step();
    }
}

TEST_F(GamePhase, NoPhaseObjectDropsTheChangeWithAMessage) {
    // Destroying the engine takes the GameEvent object with it. The change then has nowhere to go,
    // and GameStatus() falls back to Loading.
    engine_.reset();
    GameEvent::SetGameStatus(GameState::Playing);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Loading);
}

}  // namespace
}  // namespace bobblimo
