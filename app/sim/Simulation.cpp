/*
 * Plays one level of the real game without drawing it, driving the engine frame by frame and
 * feeding it pointer events as a player would. Start must succeed first; then Play fires the
 * scripted, random or automatic shots, Finish lets the ending run out and Result copies the
 * figures. Nearly all game time passes through Step, which also notes the end of the level, works
 * the opening panels and follows the current shot. Much of the state lives in the game's statics,
 * which are reset when a run starts and when it is destroyed. A run that cannot go on records why
 * in stuck_, and Play fires no more.
 */
#include "app/sim/Simulation.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/sim/AutoPlayer.hpp"
#include "app/sim/FieldCheck.hpp"
#include "app/sim/LandingMemo.hpp"
#include "app/sim/RandomAims.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/GuideDisplay.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/WaitForDestroyComponent.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/BoostType.hpp"
#include "game/common/BoostVariables.hpp"
#include "game/playfield/ColorBoost.hpp"
#include "game/progress/InitScript.hpp"
#include "game/levels/LevelFolder.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "platform/net/NetServices.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/menus/PreTutorial.hpp"
#include "game/scenes/GameInstall.hpp"
#include "game/playfield/FieldLayers.hpp"
#include "game/scenes/GameStatics.hpp"

namespace bobblimo::sim {

namespace {

constexpr int kHoldFrames = 3;
const engine::Vec2 kNoShot{3.0F, -4.0F};
constexpr int kEndFrames = 60 * 60;  // the win sequence with its bonus shots, or the fail banner

// Drops the reader's own error text; an empty result tells the caller to word the message itself.
std::optional<std::string> ReadFile(const std::string& path) {
    std::string error;
    return LevelFolder::Read(path, error);
}

// Covers the passing phases of an ending as well as its resting ones; Finish tells the two apart.
bool IsEndPhase(GameState s) {
    switch (s) {
        case GameState::WinProccess:
        case GameState::WinBanner:
        case GameState::WinMenu:
        case GameState::OutOfMoves:
        case GameState::PreFailed:
        case GameState::GameOver: return true;
        default: return false;
    }
}

// Searches depth first, a child before its own children, and returns the first match. The root
// itself is not compared.
engine::Transform* FindBelow(engine::Transform& root, std::string_view name) {
    for (engine::Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

/// Presses the panel's button of that name as a tap would; false when it has none.
bool PressButton(engine::GameObject& panel, const char* name) {
    engine::Transform* child = FindBelow(panel.transform(), name);
    if (child == nullptr) return false;
    auto* button = child->gameObject().GetComponent<engine::Button>();
    if (button == nullptr || !button->interactable || !child->gameObject().activeInHierarchy()) return false;
    button->onClick.Raise();
    return true;
}

}  // namespace

// The random generator is seeded from the member, since the parameter has been moved from by then.
// This relies on options_ being declared before playerRandom_.
Simulation::Simulation(SimOptions options) : options_(std::move(options)), playerRandom_(options_.seed) {}

// The engine goes first, so the statics are reset only after its objects are gone.
Simulation::~Simulation() {
    engine_.reset();
    GameStatics::Reset();
}

// Returns an empty string once the level is in play or already over, otherwise one line saying
// what failed. The level text is put in place before the scenes are installed, and any sign-in is
// completed before the game scene is loaded.
std::string Simulation::Start() {
    GameStatics::Reset();
    // The launcher bubbles take the queue's colours as the game makes them, first made first.
    for (const std::string& name : options_.queue)
        if (const auto c = ItemColorFromName(name)) creatorBall::launcherColours.push_back(*c);
    engine::EngineConfig config;
    config.seed = options_.seed;
    config.assetsRoot = options_.assets.value_or(BOBBLIMO_ASSETS_DIR);
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    engine_->random().Seed(options_.seed);
    // The game's log goes to stderr only when asked (BOBBLIMO_SIM_LOG=1): the output is the report.
    const char* echo = std::getenv("BOBBLIMO_SIM_LOG");
    engine_->log().SetEchoToStderr(echo != nullptr && std::string(echo) == "1");
    // The captured lines are searched further down for the game's own reason when the level does
    // not build.
    engine_->log().StartCapture();

    if (std::string error = PutLevelInPlace(); !error.empty()) return error;

    // The scenes as the game installs them, without painting pictures or synthesising sounds.
    GameInstallOptions install;
    install.content = false;
    GameInstall::Install(*engine_, install);
    // Nothing is drawn: the guide predicts, but places no dots.
    engine_->Service<GuideDisplay>().shown = false;
    // Offline unless asked: a server address in the environment does not change a run.
    if (!options_.server) engine_->Service<NetServices>().Configure(NetSettings{});
    if (options_.server) {
        if (std::string error = SignIn(); !error.empty()) return error;
    }
    if (!engine_->scenes().LoadScene("game")) return "the game scene could not be loaded";
    Step();
    Step();
    if (creatorBall::Instance == nullptr || !creatorBall::Instance->levelLoaded) {
        for (const engine::LogLine& line : engine_->log().Captured())
            if (line.text.find("could not be built") != std::string::npos) return line.text;
        return "level " + std::to_string(level_) + ": the game scene did not build the level";
    }
    // The loop only counts frames: Step itself works the opening and sets opened_. A level that
    // ends during its opening is not an error.
    for (int i = 0; i < kOpeningFrameLimit && !opened_; ++i) {
        Step();
        if (Ended()) break;
    }
    if (!opened_ && !Ended()) return "level " + std::to_string(level_) + ": the opening never reached play";
    return {};
}

std::string Simulation::PutLevelInPlace() {
    engine::Resources& resources = engine_->resources();
    std::string text;
    if (options_.levelFile) {
        const auto file = ReadFile(*options_.levelFile);
        if (!file) return *options_.levelFile + ": cannot read the level file";
        text = *file;
        // An explicit number wins, then the one in the file name, then 1. "Levels/12.txt" without
        // --number plays as level 12, and its text is registered under that level's usual path.
        level_ = options_.number.value_or(NumberFromFileName(*options_.levelFile).value_or(1));
        resources.AddText(LevelData::LevelPath(level_), text);
    } else {
        level_ = options_.level.value_or(1);
        const std::string path = LevelData::LevelPath(level_);
        if (!resources.HasText(path)) return "level " + std::to_string(level_) + ": no level text " + path + " under " + resources.root().string();
        text = resources.LoadText(path).value_or("");
    }
    // The settings and the level text are read here with the real readers, so a bad file gives
    // its error with the line instead of a scene that quietly goes back to the map.
    const auto doc = resources.LoadJson("LevelEditorBase");
    if (!doc) return resources.root().string() + "/LevelEditorBase.json: cannot read the game settings";
    std::string error;
    auto settings = LevelEditorBase::FromJson(*doc, error);
    if (!settings) return resources.root().string() + "/LevelEditorBase.json: " + error;
    // The trial read draws from its own generator, so it leaves the engine's random sequence where
    // it was.
    engine::Random probe(options_.seed);
    const LevelLoadResult check = LevelData::ProcessGameDataFromString(text, level_, settings->items, probe);
    if (check.ok) {
        std::string colours;
        for (const auto& [key, color] : LevelData::colorsDict) colours += (colours.empty() ? "" : " ") + std::string(ToString(color));
        figures_ = "goal " + std::string(ToString(LevelData::GetTarget())) + ", colours " + colours + ", rows " +
                   std::to_string(check.gridRows) + ", cubs " + std::to_string(check.cubs);
    }
    // The trial read filled LevelData's statics, so the goal and colours above have to be
    // collected before this reset.
    LevelData::Reset();
    if (!check.ok) {
        const std::string where = options_.levelFile ? *options_.levelFile : LevelData::LevelPath(level_);
        // Gives "FILE:7: message", or "FILE: message" when no line is known. SimCheck takes this
        // form apart again, so both must change together.
        return where + (check.line > 0 ? ":" + std::to_string(check.line) : "") + ": " + check.message;
    }
    // The game plays with the settings read here rather than reading the file a second time.
    LevelEditorBase::InstallForRun(std::move(*settings));
    engine_->store().SetInt(StoreKeys::OpenLevel, level_);
    // The map's short read, as picking the level on the map does.
    LevelData::GetTargetOnLevel(level_, LevelData::SourceOf(resources));
    return {};
}

// Needs both the server and the account to be set. The map scene is loaded because the social
// client used here is made there.
std::string Simulation::SignIn() {
    NetSettings net = NetSettings::For(*options_.server, options_.socialServer.value_or(""));
    net.timeoutSeconds = NetSettings::FromEnvironment().timeoutSeconds;
    engine_->Service<NetServices>().Configure(net);
    if (!FacebookManager::OnlineEnabled(*engine_)) return "--server: this build has no HTTP client";
    if (!engine_->scenes().LoadScene("map")) return "the map scene could not be loaded";
    // Steps the engine directly, so the frames spent signing in do not count towards the run and
    // do not drive the level's opening.
    engine_->Step();
    engine_->Step();
    if (!FacebookManager::THIS) return "--server: the map made no social client";
    // Declared before the subscription whose callback writes to it, so it outlives that
    // subscription when the method returns.
    std::optional<SignInResult> outcome;
    engine::Subscription<const SignInResult&> told(FacebookManager::OnSignInResult,
                                                   [&outcome](const SignInResult& r) { outcome = r; });
    FacebookManager::THIS->SignInWithPassword(*options_.account, options_.password);
    // The wait runs on real time, because the answer comes from a server and not from game time. A
    // timeout of 10 seconds allows 42 in all.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(net.timeoutSeconds * 4 + 2);
    // A reported failure ends the wait at once. A reported success does not: the loop goes on
    // until NetworkManager also counts as signed in.
    while (!NetworkManager::SignedIn() && (!outcome || outcome->success) && std::chrono::steady_clock::now() < until) {
        engine_->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!NetworkManager::SignedIn())
        return "sign-in as " + *options_.account + " failed: " + (outcome ? outcome->message : "no answer");
    SettleOnline();
    // The map's pass over the level record is undone: the level is read again for play.
    LevelData::GetTargetOnLevel(level_, LevelData::SourceOf(engine_->resources()));
    engine_->store().SetInt(StoreKeys::OpenLevel, level_);
    return {};
}

// Runs frames until the HTTP client has had nothing outstanding for five in a row, since one
// answer can set off the next request. A new request starts the count again, and the time limit
// ends the wait if requests never stop. Without a server it does nothing.
void Simulation::SettleOnline() {
    if (!options_.server || !engine_) return;
    IHttpClient* client = engine_->Service<NetServices>().client();
    if (client == nullptr) return;
    const double limit = engine_->Service<NetServices>().settings().timeoutSeconds * 8 + 2;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    int quiet = 0;
    while (quiet < 5 && std::chrono::steady_clock::now() < until) {
        engine_->Step();
        quiet = client->Outstanding() == 0 ? quiet + 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The checks come after the engine's frame, so they see the state that frame left behind. Code
// that plays the level must use this rather than the engine's own Step, or frames go uncounted and
// a landing can be missed.
void Simulation::Step() {
    engine_->Step();
    ++frames_;
    // A level that has ended stays ended, even when a routine of the last shot briefly sets play
    // back before the level-end check sees the goal again.
    if (GameEvent::Instance && IsEndPhase(GameEvent::GameStatus())) endSeen_ = true;
    if (!opened_) DriveOpening();
    if (track_) TrackShot();
}

// Acts on one panel at most per call and returns true if it did. The button names are matched by
// index with PanelFinder's panels, so the two lists must keep the same order.
bool Simulation::ClosePanels() {
    // The opening's panels, each ended the way a player ends it: its close, go or play button.
    static constexpr std::array<const char*, PanelFinder::kPanels.size()> kButtons{"Close", "Go", "Play"};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        engine::GameObject* panel = panels_.Shown(*engine_, i);
        if (panel == nullptr) continue;
        if (PressButton(*panel, kButtons[i])) return true;
        // A panel whose button is missing or cannot be pressed can still be ended through its
        // PreTutorial component.
        if (auto* stop = panel->GetComponent<PreTutorial>()) {
            stop->Stop();
            return true;
        }
    }
    return false;
}

// Called by Step on each frame until play is first reached. A frame that closes a panel does
// nothing else, so the phase is looked at only when no panel was closed.
void Simulation::DriveOpening() {
    if (ClosePanels()) return;
    const GameState phase = GameEvent::GameStatus();
    if (phase == GameState::Playing) {
        opened_ = true;
        return;
    }
    if (phase != GameState::PrePlayBanner) return;
    // The banner is gone (or the scene has none) but play has not begun: its end starts play.
    if (++prePlayFrames_ > 30) GameEvent::SetGameStatus(GameState::Tutorial);
}

Ball* Simulation::LauncherBall() const {
    const mainscript* controller = mainscript::Instance.get();
    return controller != nullptr ? controller->lauchingBall.get() : nullptr;
}

// Takes effect once per run, from the first shot's path and after a launcher bubble is ready,
// because the colour boost is put on that bubble. Names it does not know are passed over.
void Simulation::ApplyBoosts() {
    if (boostsApplied_) return;
    boostsApplied_ = true;
    for (const std::string& name : options_.boosts) {
        if (name == "ExtraSwitchBallsBoost") {
            BoostVariables::ExtraSwitchBallsBoost = true;
        } else if (name == "AimBoost") {
            BoostVariables::AimBoost = true;
        } else if (name == "ColorBallBoost") {
            if (Ball* b = LauncherBall()) ColorBoost::SetBoost(*b, BoostType::ColorBallBoost);
        }
    }
    // Giving boosts can change the launcher, so play has to be ready again before the shot.
    if (!options_.boosts.empty()) WaitUntilReady(kShotFrameLimit);
}

// A missing controller or event object also counts as the end, which stops the playing loops when
// the scene has gone away.
bool Simulation::Ended() const {
    if (mainscript::Instance == nullptr || GameEvent::Instance == nullptr) return true;
    return endSeen_ || IsEndPhase(GameEvent::GameStatus());
}

bool Simulation::Ready() const {
    const mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr || GameEvent::GameStatus() != GameState::Playing) return false;
    // Either of these being set means that the last shot is still in progress.
    if (controller->newBall || controller->newBall2) return false;
    if (creatorBall::Instance && creatorBall::Instance->levelMoving) return false;  // no shot while the field moves
    // The bubble's own newBall is a flag, unlike the controller's member of the same name: here it
    // must be set, there it must be empty.
    const Ball* b = controller->lauchingBall.get();
    return b != nullptr && b->newBall;
}

// Returns false when the level has ended, the run is out of frames or the wait was too long. Only
// the last is recorded in stuck_, and an earlier reason is kept.
bool Simulation::WaitUntilReady(int maxFrames) {
    ClosePanels();
    for (int i = 0; i < maxFrames; ++i) {
        if (Ended() || OutOfFrames()) return false;
        if (Ready()) return true;
        Step();
    }
    // The loop tests before each step, so the state after the last step still needs its own look.
    if (Ready()) return true;
    if (stuck_.empty() && !Ended() && !OutOfFrames()) {
        const mainscript* controller = mainscript::Instance.get();
        const Ball* b = controller != nullptr ? controller->lauchingBall.get() : nullptr;
        stuck_ = "no ready launcher bubble for " + std::to_string(maxFrames) + " frames (phase " +
                 std::string(ToString(GameEvent::GameStatus())) + ", " +
                 (b == nullptr ? "launcher empty" : b->newBall ? "bubble in flight" : "launcher bubble not ready") + ")";
    }
    return false;
}

engine::Vec2 Simulation::ToScreen(engine::Vec2 world) const {
    const engine::Camera* camera = engine::Camera::main(*engine_);
    if (camera == nullptr) return world;
    return camera->WorldToScreenPoint({world.x, world.y, 0.0F}).xy();
}

bool Simulation::OverInterface(engine::Vec2 world) const { return engine_->input().IsPointerOverUI(ToScreen(world)); }

// Squares are stored row by row: with 11 columns, row 2 and column 3 are at index 25. The position
// is read from the live square, so the answer holds only until the field moves.
std::optional<engine::Vec2> Simulation::CellCentre(int row, int col) const {
    const creatorBall* grid = creatorBall::Instance.get();
    if (grid == nullptr || row < 0 || col < 0 || row >= creatorBall::rows || col >= creatorBall::columns) return std::nullopt;
    const auto index = static_cast<std::size_t>(creatorBall::columns * row + col);
    if (index >= grid->squares.size() || !grid->squares[index]) return std::nullopt;
    return grid->squares[index]->transform().position().xy();
}

// Returns true only for a shot that resolved. Refusal is kept apart from failure through refused_,
// so a shot that was launched is not fired a second time.
bool Simulation::Fire(engine::Vec2 world) {
    // A release the game refuses (the field began to move while the pointer was down) is tried
    // again once play allows it, as a player would.
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!WaitUntilReady(kShotFrameLimit)) return false;
        ApplyBoosts();
        refused_ = false;
        const bool resolved = Shoot(world, false);
        if (!refused_) return resolved;
    }
    return false;
}

// The launcher must hold a bubble on entry, as it is used without a check. With `pressed` true the
// pointer is already down from the aiming sweep, and a second press is not queued.
bool Simulation::Shoot(engine::Vec2 world, bool pressed) {
    Ball* shot = LauncherBall();
    ShotRecord record;
    record.aim = world;
    record.color = std::string(ToString(shot->itemKind().color));

    ShotTrack track;
    track.ball = shot;
    // Notes the bubbles on the field before the shot, so the difference afterwards can be credited
    // to it. The fired bubble and those already falling or destroyed are left out.
    for (engine::GameObject* obj : engine_->FindGameObjectsWithTag("Ball"))
        if (Ball* b = obj->GetComponent<Ball>(); b != nullptr && b != shot && obj->layer() == FieldLayers::kBall &&
                                                 !b->Destroyed() && !b->falling)
            track.before.emplace_back(b);
    track.fell.assign(track.before.size(), false);
    // From here on Step calls TrackShot every frame, until track_ is reset.
    track_ = std::move(track);

    const auto started = std::chrono::steady_clock::now();
    const std::int64_t firstFrame = frames_;
    const engine::Vec2 screen = ToScreen(world);
    if (!pressed) {
        engine_->input().QueuePointerDown(screen);
        Step();
    }
    // With the press and the release in frames of their own, a fresh shot takes 1 + 3 + 1 = 5
    // frames up to the launch check, and one already pressed takes 4.
    for (int i = 0; i < kHoldFrames; ++i) {
        engine_->input().QueuePointerMove(screen);
        Step();
    }
    engine_->input().QueuePointerUp(screen);
    Step();
    // If the bubble was not launched, nothing is recorded and the tracking is dropped, so the
    // caller can try again.
    if (!track_->ball || !track_->ball->launched) {
        refused_ = true;
        track_.reset();
        return false;
    }

    bool resolved = false;
    // The shot has resolved when the next bubble is ready or the level is over. Running out of the
    // whole run's frames stops the wait too, but is not reported as stuck.
    for (int i = 0; i < kShotFrameLimit && !OutOfFrames(); ++i) {
        if (Ended() || Ready()) {
            resolved = true;
            break;
        }
        Step();
    }
    if (!resolved && !OutOfFrames()) {
        stuck_ = "shot " + std::to_string(shots_.size() + 1) + " at (" + std::to_string(world.x) + ", " +
                 std::to_string(world.y) + ") did not resolve within " + std::to_string(kShotFrameLimit) + " frames (phase " +
                 std::string(ToString(GameEvent::GameStatus())) + "; " + WhatBlocks() + ")";
    }

    // A reference into track_, so the reset must wait until the landing cell has been copied.
    const ShotTrack& t = *track_;
    for (std::size_t i = 0; i < t.before.size(); ++i) {
        const Ball* b = t.before[i].get();
        const bool gone = b == nullptr || b->Destroyed() || b->gameObject().destroyPending();
        // Falling is tested first, because a bubble that fell may also be gone by now. If three
        // popped and two dropped loose, this gives destroyed 3 and fell 2, not 5 and 0.
        if (t.fell[i] || (b != nullptr && b->falling)) ++record.fell;
        else if (gone) ++record.destroyed;
    }
    record.landed = t.landed;
    track_.reset();
    record.score = mainscript::score;
    record.state = std::string(ToString(GameEvent::GameStatus()));
    record.frames = static_cast<int>(frames_ - firstFrame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The slowest shot is chosen by its frames; the seconds kept are that shot's, not the longest
    // time measured.
    if (record.frames > worstShotFrames_) {
        worstShotFrames_ = record.frames;
        worstShotSeconds_ = seconds;
    }
    shots_.push_back(std::move(record));

    if (fieldFault_.empty() && !Ended()) {
        // Runs after the shot was stored, so the size is its number counted from 1. Only the first
        // fault is kept, as later ones may merely follow from it.
        if (std::string fault = FieldCheck::Fault(*engine_); !fault.empty())
            fieldFault_ = "after shot " + std::to_string(shots_.size()) + ": " + fault;
    }
    return resolved;
}

// Needs track_ to be set. It looks every frame because a bubble may settle and pop, or fall and
// vanish, before the shot resolves; what was seen stays noted. The landing cell is the last one
// the bubble held while on the ball layer.
void Simulation::TrackShot() {
    ShotTrack& t = *track_;
    if (const Ball* b = t.ball.get(); b != nullptr && !b->Destroyed() && b->square &&
                                       b->gameObject().layer() == FieldLayers::kBall)
        t.landed = CellAim{b->square->row, b->square->col};
    for (std::size_t i = 0; i < t.before.size(); ++i)
        if (const Ball* b = t.before[i].get(); b != nullptr && b->falling) t.fell[i] = true;
}

// Only reads state, to word the message about a shot that did not resolve.
std::string Simulation::WhatBlocks() const {
    const mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr) return "no play controller";
    int waiting = 0;
    int fallingCount = 0;
    float low = 1e9F;
    float high = -1e9F;
    for (const auto& b : controller->destroyingBalls) {
        if (!b || b->Destroyed()) continue;
        ++waiting;
        if (!b->falling) continue;
        ++fallingCount;
        low = std::min(low, b->transform().position().y);
        high = std::max(high, b->transform().position().y);
    }
    std::string text = std::to_string(waiting) + " bubbles still awaited by the blocker";
    if (fallingCount > 0)
        text += ", " + std::to_string(fallingCount) + " of them falling, at y " + std::to_string(low) + " .. " + std::to_string(high);
    if (controller->newBall) text += ", a bubble in flight";
    // This member refers to a game object, so its Ball component has to be fetched and may be
    // absent.
    if (const engine::GameObject* shot = controller->newBall2.get()) {
        const engine::Vec3 at = shot->transform().position();
        text += ", the shot still in progress at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        if (const Ball* b = shot->GetComponent<Ball>())
            text += std::string(b->setTarget ? ", flying" : "") + (b->findMesh ? ", looking for a cell" : "") +
                    (b->Destroyed() ? ", destroyed" : "");
    }
    // What the end-of-shot sweep still waits for: bubbles and effects marked as about to go.
    const auto marked = engine_->FindObjectsOfType<WaitForDestroyComponent>(true);
    if (!marked.empty()) {
        text += ", " + std::to_string(marked.size()) + " marked to go (" + marked.front()->gameObject().name();
        if (const Ball* b = marked.front()->gameObject().GetComponent<Ball>())
            text += ", " + std::string(ToString(b->itemKind().itemType)) + " " + std::string(ToString(b->powerUp)) +
                    (b->executed ? ", spent" : "") + (b->square ? ", row " + std::to_string(b->square->row) : "");
        text += ")";
    }
    if (creatorBall::Instance && creatorBall::Instance->levelMoving) text += ", the field is moving";
    return text;
}

// Tries each candidate aim for one frame, values the landing the guide predicts, then fires at one
// of the best. The pointer stays down throughout, so each way out after the press has to release
// it.
bool Simulation::FireAuto() {
    if (!WaitUntilReady(kShotFrameLimit)) return false;
    ApplyBoosts();
    const std::vector<engine::Vec2> candidates = AutoPlayer::Candidates();
    std::vector<int> values;
    values.reserve(candidates.size());
    // The player holds the pointer and sweeps the aim; the guide predicts each aim in its frame.
    LandingMemo memo;
    // Uses the first candidate without a check, so the list must not be empty.
    engine_->input().QueuePointerDown(ToScreen(candidates.front()));
    for (const engine::Vec2 aim : candidates) {
        engine_->input().QueuePointerMove(ToScreen(aim));
        Step();
        // A release over a button does not fire, so the player never picks such an aim.
        const bool overButton = engine_->input().IsPointerOverUI(ToScreen(aim));
        values.push_back(Ended() ? 0 : overButton ? -1 : AutoPlayer::Value(memo));
    }
    // Equal aims are settled by the seeded generator, so a seed repeats its choices. Values 2, 5,
    // -1, 5 give best 5 and ties at indexes 1 and 3.
    const int best = *std::max_element(values.begin(), values.end());
    std::vector<std::size_t> ties;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == best) ties.push_back(i);
    const auto pick = ties[static_cast<std::size_t>(playerRandom_.Range(0, static_cast<int>(ties.size())))];
    // The sweep took a frame per candidate, during which the level may have ended or the field
    // begun to move.
    if (Ended() || !Ready()) {
        engine_->input().QueuePointerUp(ToScreen(kNoShot));  // below the lowest aim a release does not fire
        Step();
        return false;
    }
    // Still holding: the aim moves to the chosen point and the shot goes as any other.
    return Shoot(candidates[pick], true);
}

// Scripted shots come first, then either random aims or automatic shots. A stuck run, an ended
// level or spent frames stop it early.
void Simulation::Play() {
    for (const ShotAim& aim : options_.shots) {
        if (Ended() || OutOfFrames() || !stuck_.empty()) return;
        if (aim.point) {
            Fire(*aim.point);
        } else if (aim.cell) {
            // Waits before looking up the cell, because its centre shifts while the field moves.
            if (!WaitUntilReady(kShotFrameLimit)) return;
            const auto centre = CellCentre(aim.cell->row, aim.cell->col);
            // A cell without a square ends the playing altogether, so no automatic shots follow
            // either.
            if (!centre) return;
            Fire(*centre);
        }
    }
    if (options_.randomAims) {
        RandomAims::PlayOn(*this, options_.seed);
        return;
    }
    // Playing to the end takes precedence over a shot count. 1 << 30 is about a billion, so in
    // practice the level's end or the frame limit stops the loop.
    const int autoShots = options_.untilEnd ? 1 << 30 : options_.autoShots.value_or(0);
    for (int i = 0; i < autoShots; ++i) {
        if (Ended() || OutOfFrames() || !stuck_.empty()) return;
        // An attempt that fired nothing still uses up one of the counted shots; play then has to
        // become ready before the next.
        if (!FireAuto() && !Ended()) {
            if (!WaitUntilReady(kShotFrameLimit)) return;
        }
    }
}

void Simulation::Finish() {
    if (!Ended()) return;
    // The minute allowed here also draws on the run's total frames. Passing phases such as the win
    // banner are stepped through until the phase is one that rests.
    for (int i = 0; i < kEndFrames && !OutOfFrames(); ++i) {
        if (mainscript::Instance == nullptr || GameEvent::Instance == nullptr) return;
        const GameState s = GameEvent::GameStatus();
        if (s == GameState::WinMenu || s == GameState::PreFailed || s == GameState::GameOver) return;
        Step();
    }
}

// Reads the live statics and scene, so it must be called while the run still exists, and after
// Finish if the ending's score is to be included.
SimResult Simulation::Result() const {
    SimResult r;
    r.level = level_;
    r.seed = options_.seed;
    r.goal = std::string(ToString(LevelData::GetTarget()));
    r.state = std::string(ToString(GameEvent::GameStatus()));
    r.score = mainscript::score;
    const mainscript* controller = mainscript::Instance.get();
    r.stars = controller != nullptr ? controller->stars : 0;
    r.combo = controller != nullptr ? controller->ComboCount() : 0;
    r.movesLeft = static_cast<int>(LevelData::LimitAmount());
    r.targetCount = LevelData::GetTargetCount();
    r.targetTotal = LevelData::GetTotalTargetCount();
    r.frames = frames_;
    r.gameSeconds = engine_ ? engine_->time().time() : 0.0;
    r.shots = shots_;
    r.fieldFault = fieldFault_;
    const creatorBall* grid = creatorBall::Instance.get();
    const LevelEditorBase* settings = LevelEditorBase::THIS;
    if (grid != nullptr) {
        for (const auto& cell : grid->squares) {
            if (!cell) continue;
            const Ball* b = cell->Busy();
            // Only bubbles still resting in their cells are listed, so the picture shows no
            // falling or destroyed ones.
            if (b == nullptr || b->Destroyed() || b->falling) continue;
            CellRecord c;
            c.row = cell->row;
            c.col = cell->col;
            c.kind = settings != nullptr ? AutoPlayer::KindIndex(*settings, b->itemKind()) : 0;
            const engine::Vec3 at = cell->transform().position();
            c.x = at.x;
            c.y = at.y;
            r.cells.push_back(c);
        }
    }
    return r;
}

}  // namespace bobblimo::sim
