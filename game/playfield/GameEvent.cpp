/*
 * Drives the phase changes of the game and the timed sequences that follow them. SetGameStatus
 * hands a phase to Change on the live Instance, which runs that phase's side effects, tells the
 * listeners and then stores it. The win and lose routines come back through SetGameStatus after
 * their waits, so one phase leads to the next: OutOfMoves to PreFailed, WinProccess to WinBanner
 * and WinMenu. SaveResult leaves the "Won" flag in the store, and WinBookkeeping takes it up on
 * arrival at the map.
 */
#include "game/playfield/GameEvent.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/resources/Templates.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/BoostVariables.hpp"
#include "game/common/SoundBase.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

namespace {

// The clip is a member pointer, read only once a sound bank is known to exist; without one nothing
// plays.
void Play(const SoundBase::Clip SoundBase::*clip) {
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->*clip);
}

// Collects Refs in a list of its own, so callers can retag or drop bubbles while walking it and
// test each one before use. Tagged objects without a Ball are left out.
std::vector<engine::Ref<Ball>> BallsTagged(const engine::Engine& engine, const char* tag) {
    std::vector<engine::Ref<Ball>> out;
    for (engine::GameObject* obj : engine.FindGameObjectsWithTag(tag))
        if (Ball* b = obj->GetComponent<Ball>()) out.emplace_back(b);
    return out;
}

}  // namespace

void GameEvent::Awake() {
    if (!Instance) Instance = this;
    else if (Instance.get() != this) engine().Destroy(gameObject());
}

void GameEvent::OnEnable() {
    sceneLoaded_ = engine::Subscription<const std::string&>(engine().scenes().sceneLoaded,
                                                            [this](const std::string& name) { OnLevelFinishedLoading(name); });
}

void GameEvent::OnDisable() { sceneLoaded_.Reset(); }

void GameEvent::OnDestroy() {
    sceneLoaded_.Reset();
    // A duplicate being destroyed must not clear the Instance that belongs to the surviving
    // object.
    if (Instance.get() == this) Instance.reset();
}

GameState GameEvent::GameStatus() { return Instance ? Instance->gameStatus : GameState::Loading; }

void GameEvent::SetGameStatus(GameState value) {
    if (!Instance) {
        engine::Log::Current().Warning("No game phase object; phase " + std::string(ToString(value)) + " dropped");
        return;
    }
    Instance->Change(value);
}

void GameEvent::Change(GameState value) {
    if (gameStatus != value) {
        oldStatus = gameStatus;
        switch (value) {
            case GameState::Map:
                WinBookkeeping();
                OnMapState.Raise();
                break;
            case GameState::OutOfMoves: StartCoroutine(LoseAction()); break;
            case GameState::GameOver: BoostVariables::ResetBoosts(); break;
            case GameState::WinProccess:
                BoostVariables::ResetBoosts();
                if (!winStarted) StartCoroutine(WinAction());
                break;
            case GameState::Tutorial:
                // Tutorial turns into Playing before the log, the listeners and the BlockedGame
                // test below see it. It is stored at once, so listeners already read Playing in
                // this case.
                value = GameState::Playing;
                gameStatus = value;
                if (mainscript::Instance && mainscript::Instance->currentLevel == 1) ShowTutorial();
                break;
            default: break;
        }
        engine().log().Info(std::string(ToString(value)));
        // Listeners run before the new phase is stored, so they can still read the one being left.
        OnStatus.Raise(value);
        // Only a return from BlockedGame raises OnNextTurn here; other ways into play, such as
        // from WaitAfterClose, do not.
        if (value == GameState::Playing && oldStatus == GameState::BlockedGame) {
            NextTurn();
            gameStatus = value;
            return;
        }
    }
    // Each close of a menu restarts the way back to play, even when the phase is unchanged.
    if (value == GameState::WaitAfterClose && IsAlive()) {
        // Only the latest wait may finish: menus closed at 0 and 0.6 seconds bring play back at
        // 1.6, not at 1.0.
        StopCoroutine(closeWait_);
        closeWait_ = StartCoroutine(WaitAfterClose());
    }
    // Stored last, so a phase set by a listener during this call is overwritten here.
    gameStatus = value;
}

void GameEvent::WinBookkeeping() {
    engine::KeyValueStore& store = engine().store();
    if (store.GetInt(StoreKeys::Won) != 1) return;
    // Cleared and saved before the event, so one win is booked once even if the map is entered
    // again.
    store.SetInt(StoreKeys::Won, 0);
    store.Save();
    OnWinBooked.Raise(store.GetInt(StoreKeys::OpenLevel));
}

void GameEvent::ShowTutorial() { OnTutorialWanted.Raise(); }

void GameEvent::ShowRateUs() { OnRateUsWanted.Raise(); }

void GameEvent::ShowPreTutorial() { SetCanvasChild("PreTutorial", true); }

engine::GameObject* GameEvent::CanvasChild(const char* name) const {
    for (const auto& object : engine().objects()) {
        if (object->name() != "Canvas" || object->destroyPending()) continue;
        for (engine::Transform* child : object->transform().children())
            if (child->gameObject().name() == name) return &child->gameObject();
    }
    return nullptr;
}

void GameEvent::SetCanvasChild(const char* name, bool active) const {
    if (engine::GameObject* obj = CanvasChild(name)) obj->SetActive(active);
}

engine::Routine GameEvent::WinAction() {
    winStarted = true;
    OnWinStarted.Raise();
    SetCanvasChild("LevelCleared", true);
    StartCoroutine(SpitFirework(2.1F));
    if (engine::GameObject* music = engine().Find("Music")) music->SetActive(false);
    Play(&SoundBase::winSound);
    co_await engine::WaitForSeconds{1.0F};

    // The bubbles fixed in the grid go first, then whatever is left under "-Ball".
    for (const auto& b : BallsTagged(engine(), "Ball"))
        if (b && !b->enabled()) b->StartFall();
    co_await engine::WaitForSeconds{1.0F};
    // The tag search above passes over "light" and "cloud" bubbles; this one goes by parent
    // instead. The list is kept for a second round after the bonus shots.
    std::vector<engine::Ref<Ball>> remaining;
    if (engine::GameObject* balls = engine().Find("-Ball"))
        for (Ball* b : balls->GetComponentsInChildren<Ball>(true))
            if (&b->gameObject() != balls) remaining.emplace_back(b);
    for (const auto& b : remaining)
        if (b) b->StartFall();

    // One bonus shot each time the launcher refills the box; the first pass does not ask for moves.
    do {
        engine::Ref<Square> box;
        if (mainscript* controller = mainscript::Instance.get(); controller != nullptr && controller->boxSecond)
            box = controller->boxSecond->GetComponent<Square>();
        if (box && box->Busy() != nullptr) {
            co_await engine::WaitForSeconds{0.1F};
            mainscript* controller = mainscript::Instance.get();
            // The box or the controller may have changed during the wait, so both are tested
            // again.
            if (box && controller != nullptr && box->Busy() != nullptr) {
                engine::Ref<Ball> shot = box->Busy();
                // Each shot costs one move: a limit of 3 becomes 2, and the loop ends once the
                // limit is no longer above 0.
                LevelData::SetLimitAmount(LevelData::LimitAmount() - 1.0F);
                box->SetBusy(nullptr);
                if (controller->Balls) shot->transform().SetParent(&controller->Balls->transform(), true);
                // The "Ball" tag puts the shot among those the closing loop waits for.
                shot->gameObject().SetTag("Ball");
                shot->PushBallAFterWin();
            }
        }
        co_await engine::WaitForEndOfFrame{};
    } while (LevelData::LimitAmount() > 0.0F);

    for (const auto& b : remaining)
        if (b) b->StartFall();
    for (;;) {
        // Checks every 0.1 seconds until no "Ball" is left, then allows one second more before the
        // banner.
        if (engine().CountGameObjectsWithTag("Ball") == 0) {
            co_await engine::WaitForSeconds{1.0F};
            break;
        }
        co_await engine::WaitForSeconds{0.1F};
        for (const auto& b : BallsTagged(engine(), "Ball")) {
            if (!b || b->falling) continue;
            // The new tag takes the bubble out of the count and keeps it from being pushed twice;
            // falling ones keep their tag and are waited for.
            b->gameObject().SetTag("Destroy");
            b->PushBallAFterWin();
        }
    }

    SetGameStatus(GameState::WinBanner);
    Play(&SoundBase::aplauds);
    // Saved before WinMenu is announced, so its listeners find the new bests in the store.
    SaveResult();
    SetCanvasChild("LevelCleared", false);
    SetGameStatus(GameState::WinMenu);
}

void GameEvent::SaveResult() {
    engine::KeyValueStore& store = engine().store();
    const mainscript* controller = mainscript::Instance.get();
    const int level = controller != nullptr ? controller->currentLevel : store.GetInt(StoreKeys::OpenLevel, 1);
    const int stars = controller != nullptr ? controller->stars : 0;
    store.SetInt(StoreKeys::Won, 1);
    const std::string starsKey = StoreKeys::LevelStarsCount(level);
    // With 2 stars stored, 3 replaces them and 1 changes nothing; the score follows the same rule.
    if (store.GetInt(starsKey) < stars) store.SetInt(starsKey, stars);
    const std::string scoreKey = StoreKeys::LevelScore(level);
    if (store.GetInt(scoreKey) < mainscript::Score()) store.SetInt(scoreKey, mainscript::Score());
    store.Save();
    // Carries the score of this round, even when a higher one stays stored.
    OnLevelWon.Raise(level, mainscript::Score());
}

engine::Routine GameEvent::SpitFirework(float waitDelay) {
    co_await engine::WaitForSeconds{waitDelay};
    // winStarted stays set, so the bursts have no end of their own here; a missing template only
    // skips the burst.
    while (winStarted) {
        const float x = engine().random().Range(-2.6F, 6.7F);
        const float y = engine().random().Range(2.0F, 5.0F);
        if (engine().templates().Has(kFireworkTemplate)) engine().Instantiate(kFireworkTemplate, {x, y, -19.45947F});
        co_await engine::WaitForSeconds{0.5F};
    }
}

engine::Routine GameEvent::LoseAction() {
    Play(&SoundBase::OutOfMoves);
    SetCanvasChild("OutOfMoves", true);
    co_await engine::WaitForSeconds{1.5F};
    SetCanvasChild("OutOfMoves", false);
    // The limit is read again after the wait: if it has risen above 0 by then, the phase is left
    // alone.
    if (LevelData::LimitAmount() <= 0.0F) SetGameStatus(GameState::PreFailed);
    co_await engine::WaitForSeconds{0.1F};
}

engine::Routine GameEvent::WaitAfterClose() {
    co_await engine::WaitForSeconds{1.0F};
    // A menu opened during the wait keeps the game where that menu put it.
    if (gameStatus == GameState::WaitAfterClose) SetGameStatus(GameState::Playing);
}

void GameEvent::OnLevelFinishedLoading(const std::string& sceneName) {
    if (sceneName == "map") SetGameStatus(GameState::Map);
    else if (sceneName == "game") OnEnterGame.Raise();
}

#ifndef NDEBUG
void GameEvent::Update() {
    // Shortcuts for trying levels out; never in a release build.
    const engine::Input& input = engine().input();
    if (input.textInputWanted()) return;  // the letters are being typed into a field
    if (input.GetKeyDown(engine::Key::W)) SetGameStatus(GameState::WinProccess);
    if (input.GetKeyDown(engine::Key::L)) {
        // LoseAction checks the limit after its wait, so PreFailed would not follow while moves
        // remain.
        LevelData::SetLimitAmount(0.0F);
        SetGameStatus(GameState::OutOfMoves);
    }
    if (input.GetKeyDown(engine::Key::D))
        if (mainscript* controller = mainscript::Instance.get()) controller->destroyAllballs();
    if (input.GetKeyDown(engine::Key::M)) LevelData::SetLimitAmount(1.0F);
}
#endif

}  // namespace bobblimo
