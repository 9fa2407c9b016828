/*
 * Runs the turns of a level: it keeps score, stars and combo, decides when the level is won or out
 * of moves, and clears bubbles that were matched or left hanging. Update polls the end of the
 * level each frame, while coroutines do the work that spans frames. DestroyCor and FallBalls
 * record their bubbles in destroyingBalls; the bubble destroy event raises block, and
 * BlockerRoutine waits for that list to finish before lowering it. SeekAndDestroyAloneBall closes
 * a shot: it relinks neighbours, drops loose bubbles, moves the field, then frees the launcher.
 * GameEvent's status is the shared phase that these steps read and change.
 */
#include "game/playfield/mainscript.hpp"

#include "game/playfield/FieldLayers.hpp"
#include "game/playfield/LauncherSwap.hpp"
#include "game/playfield/PowerUp.hpp"
#include "game/playfield/PowerupEffects.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/levels/ProgressBarScript.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/CellProbe.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/playfield/FieldBubbles.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/WaitForDestroyComponent.hpp"
#include "game/playfield/bouncer.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/common/SoundBase.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

namespace {

// Decides which bubbles lend their colour to the launcher. Unbreakable is left out, so
// SetColorsForNewBall cannot pick it.
bool InPlayKind(const Ball& b) {
    const ItemKind& kind = b.itemKind();
    return kind.IsMatchable() && kind.color != ItemColor::Unbreakable && !b.Destroyed();
}

}  // namespace

void mainscript::Awake() {
    // The first instance keeps the role. A later one destroys itself and returns before it touches
    // the sound settings or starts the arrow loop.
    if (!Instance) {
        Instance = this;
    } else if (Instance.get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    currentLevel = engine().store().GetInt(StoreKeys::OpenLevel, 1);
    if (currentLevel == 0) currentLevel = 1;
    animTable.clear();
    if (SoundBase* bank = SoundBase::Instance.get()) {
        const int sound = engine().store().GetInt(StoreKeys::Sound);
        bank->SetVolume(static_cast<float>(sound));
        // SetVolume gets the stored number as it is, but the mixer gets one of two levels: 1 for
        // any non-zero setting, -80 for zero.
        bank->SetMixerVolume(sound != 0 ? 1.0F : -80.0F);
    }
    ResolveCreator();
    StartCoroutine(ShowArrows());
}

// Called from both Awake and Start: the second call is a retry for when the builder was not found
// the first time, and does nothing otherwise.
void mainscript::ResolveCreator() {
    if (creatorBall) return;
    // Inside this class the member creatorBall hides the type of the same name, so the type has to
    // be written with its namespace.
    if (engine::GameObject* creator = engine().Find("Creator")) creatorBall = creator->GetComponent<bobblimo::creatorBall>();
}

void mainscript::Start() {
    ResolveCreator();
    score = 0;
    noSound = engine().store().GetInt(StoreKeys::noSound) == 1;
    GameEvent::SetGameStatus(GameState::WaitForPopup);
    // The handler captures a bare this, so the subscription must not outlive the object; OnDestroy
    // resets it.
    blockSubscription_ = engine::Subscription<ItemColor>(Ball::OnDestroy, [this](ItemColor c) { BlockGame(c); });
    engine().store().SetInt(StoreKeys::Won, 0);
    engine().store().Save();
}

void mainscript::OnDestroy() {
    blockSubscription_.Reset();
    // A duplicate that destroyed itself in Awake also gets here, and must not clear the reference
    // to the real instance.
    if (Instance.get() == this) Instance.reset();
}

void mainscript::Update() {
    // Applied every frame, so a change of noSound is heard at once without any other call.
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->SetVolume(noSound ? 0.0F : 1.0F);

    // A panel in front takes the back key for itself (asked only when the key goes down).
    if (engine().input().GetKeyDown(engine::Key::Escape) && !(backKeyTaken && backKeyTaken())) {
        // Leaving a level costs a life, so the back key only pauses; the pause panel's Quit leaves.
        if (engine().scenes().activeSceneName() != "game") engine().Quit();
        else if (GameEvent::GameStatus() == GameState::Playing) GameEvent::SetGameStatus(GameState::Pause);
    }
    // dropDownTime is a one-shot deadline in engine time, with 0 meaning none. It is cleared
    // before the coroutine starts, so one deadline gives one relink.
    if (dropDownTime != 0.0F && engine().time().time() > static_cast<double>(dropDownTime)) {
        dropDownTime = 0.0F;
        StartCoroutine(getBallsForMesh());
    }
    // The end check runs before the stars are updated, so a star earned by this frame's score
    // counts towards the target from the next frame.
    LevelEndCheck();
    UpdateStars();
}

void mainscript::LevelEndCheck() {
    // A Round level counts too: its record completes when only the centre bubble is left.
    const bool complete = LevelData::CheckTargetComplete(stars);
    const GameState phase = GameEvent::GameStatus();
    // A win is tested first, so a last shot that completes the target wins even with no moves
    // left. It may also cut into BlockedGame, while running out of moves has to wait for Playing.
    if (complete && (phase == GameState::Playing || phase == GameState::BlockedGame)) {
        GameEvent::SetGameStatus(GameState::WinProccess);
    } else if (phase == GameState::Playing && !block) {
        // The limit reaches zero while the last shot is still under way; newBall and block hold
        // the loss back until that shot has played out.
        if (LevelData::LimitAmount() <= 0.0F && !newBall && !complete) GameEvent::SetGameStatus(GameState::OutOfMoves);
    }
}

void mainscript::UpdateStars() {
    // A level without a third-star score shows an empty bar, which also avoids dividing by zero.
    if (ProgressBarScript* bar = ProgressBarScript::Instance.get())
        bar->UpdateDisplay(LevelData::star3 != 0 ? static_cast<float>(score) / static_cast<float>(LevelData::star3) : 0.0F);
    // The three tests run in order and only ever raise stars. With thresholds 100, 200 and 300, a
    // jump from 0 to 250 sets 1, then 2, and leaves the third alone.
    if (score >= LevelData::star1 && stars <= 0) stars = 1;
    if (score >= LevelData::star2 && stars < 2) stars = 2;
    if (score >= LevelData::star3 && stars < 3) stars = 3;
    const engine::Vec2 screen = engine().screenSize();
    // starsObject holds two sets of three: entries 3 to 5 serve a 1125 by 2436 screen, entries 0
    // to 2 every other size.
    const std::size_t first = (screen.x == 1125.0F && screen.y == 2436.0F) ? 3 : 0;
    const std::array<int, 3> thresholds{LevelData::star1, LevelData::star2, LevelData::star3};
    for (std::size_t i = 0; i < 3; ++i)
        if (score >= thresholds[i] && starsObject[first + i]) starsObject[first + i]->SetActive(true);
}

// Values from 1 to 11 leave doubleScore and the fire effect as they are, so doubling reached at 12
// lasts until a value below 1 arrives.
void mainscript::SetComboCount(int value) {
    _ComboCount = value;
    if (value < 1) {
        doubleScore = 1;
        if (FireEffect) FireEffect->SetActive(false);
        return;
    }
    SoundBase* bank = SoundBase::Instance.get();
    // The clip index is the count less one, held to 0..4: a count of 1 plays clip 0, 5 plays clip
    // 4, and so does 9.
    if (bank != nullptr) bank->PlayComboClip(std::clamp(value - 1, 0, 4));
    if (value >= 12) {
        if (bank != nullptr) bank->PlayComboClip(3);
        if (FireEffect) FireEffect->SetActive(true);
        doubleScore = 2;
    }
}

void mainscript::PopupScore(int value, engine::Vec3 pos, std::optional<engine::Color> color) {
    // The points are added before the popup is made, so they count even if the template cannot be
    // created.
    score += value;
    engine::GameObject* popup = engine().Instantiate(popupScore, pos);
    if (popup == nullptr) return;
    if (auto* text = popup->GetComponentInChildren<engine::Text>(true)) {
        text->text = std::to_string(value);
        if (color) text->color = *color;
    }
    if (engine::GameObject* canvas = engine().Find("CanvasScore")) {
        popup->transform().SetParent(&canvas->transform(), true);
        popup->transform().SetLocalScale({1.0F, 1.0F, 1.0F});
    }
    engine().Destroy(*popup, 1.0F);
}

void mainscript::BlockGame(ItemColor /*col*/) {
    block = true;
    const bool moving = creatorBall::Instance && creatorBall::Instance->levelMoving;
    // Many bubbles of one group raise this event, and blockCheckStarted keeps them from starting a
    // routine each. A moving field starts one even when nothing is being destroyed.
    if ((!destroyingBalls.empty() && !blockCheckStarted) || moving) StartCoroutine(BlockerRoutine());
}

engine::Routine mainscript::BlockerRoutine() {
    blockCheckStarted = true;
    // Starting as true makes the routine wait for at least one frame end before it looks at the
    // list.
    bool pending = true;
    auto moving = [] { return creatorBall::Instance && creatorBall::Instance->levelMoving; };
    // BlockedGame by itself also keeps the loop going; SeekAndDestroyAloneBall lifts that phase at
    // the end of the shot.
    while (pending || moving() || GameEvent::GameStatus() == GameState::BlockedGame) {
        pending = false;
        co_await engine::WaitForEndOfFrame{};
        // Recomputed from scratch each frame. Entries that are gone, destroyed or unbreakable do
        // not hold play back. Nothing is awaited inside this loop, so other coroutines cannot grow
        // the list during it.
        for (const auto& b : destroyingBalls)
            if (b && b->itemKind().color != ItemColor::Unbreakable && !b->Destroyed()) pending = true;
    }
    blockCheckStarted = false;
    // Only the phases that wait on the blocker go on to play: a shot's block and the opening banner
    // that waits for the field to move in. A phase set meanwhile (a win, the end of the moves, a
    // menu) is not overwritten.
    const GameState phase = GameEvent::GameStatus();
    if (phase == GameState::BlockedGame || phase == GameState::PrePlayBanner) GameEvent::SetGameStatus(GameState::Playing);
    destroyingBalls.clear();
    block = false;
}

engine::Routine mainscript::ShowArrows() {
    for (;;) {
        co_await engine::WaitForSeconds{30.0F};
        if (GameEvent::GameStatus() == GameState::Playing && arrows) arrows->SetActive(true);
        co_await engine::WaitForSeconds{3.0F};
        // Hidden whatever the phase is, since the game may have left Playing during the three
        // seconds.
        if (arrows) arrows->SetActive(false);
    }
}

Ball* mainscript::createFirstBall(engine::Vec3 pos) {
    engine::GameObject* creator = engine().Find("Creator");
    auto* builder = creator != nullptr ? creator->GetComponent<bobblimo::creatorBall>() : nullptr;
    if (builder == nullptr) return nullptr;
    return builder->createBall(pos, ItemColor::random, true, 1, nullptr);
}

void mainscript::GetColorsInGame() {
    colorsDict.clear();
    for (engine::GameObject* obj : engine().FindGameObjectsWithTag("Ball")) {
        const Ball* b = obj->GetComponent<Ball>();
        // Bubbles on the new-ball layer are skipped, or a colour already gone from the field would
        // count as present just because a waiting bubble has it.
        if (b == nullptr || !InPlayKind(*b) || obj->layer() == FieldLayers::kNewBall) continue;
        const ItemColor c = b->itemKind().color;
        const bool known = std::any_of(colorsDict.begin(), colorsDict.end(), [c](const auto& e) { return e.second == c; });
        // The map's size serves as the next key, so keys run from 0 without gaps: colours met as
        // A, B, A give 0 to A and 1 to B. SetColorsForNewBall relies on this to pick by number.
        if (!known) colorsDict.emplace(static_cast<int>(colorsDict.size()), c);
    }
}

void mainscript::SetColorsForNewBall() {
    GetColorsInGame();
    Square* launcher = boxCatapult ? boxCatapult->GetComponent<Square>() : nullptr;
    Ball* inLauncher = launcher != nullptr ? launcher->Busy() : nullptr;
    // With no colours left on the field there is nothing to change to, so the launcher bubble
    // keeps its own.
    if (inLauncher == nullptr || colorsDict.empty()) return;
    const ItemColor c = inLauncher->itemKind().color;
    const bool inPlay = std::any_of(colorsDict.begin(), colorsDict.end(), [c](const auto& e) { return e.second == c; });
    if (inPlay) return;
    const int k = engine().random().Range(0, static_cast<int>(colorsDict.size()));
    if (auto* changer = inLauncher->gameObject().GetComponent<ColorManager>()) changer->SetColor(colorsDict[k]);
}

void mainscript::dropDown() {
    dropingDown = true;
    for (engine::GameObject* obj : engine().FindGameObjectsWithTag("Ball"))
        if (obj->layer() == FieldLayers::kBall)
            if (auto* b = obj->GetComponent<bouncer>()) b->dropDown();
    // The new row is made after the loop, so its bubbles are not told to drop along with the old
    // ones.
    if (engine::GameObject* creator = engine().Find("Creator"))
        if (auto* builder = creator->GetComponent<bobblimo::creatorBall>()) builder->createRow(0);
}

void mainscript::dropUp() {
    // dropingDown doubles as a busy flag: a second call during a move is ignored, which keeps two
    // tweens from adding up.
    if (dropingDown) return;
    if (creatorBall) creatorBall->AddMesh();
    dropingDown = true;
    engine::GameObject* meshes = engine().Find("-Meshes");
    if (meshes == nullptr) return;
    engine::TweenOptions options;
    options.ease = engine::Ease::Linear;
    // The tween may finish after this object is gone; the reference is then empty and the callback
    // does nothing.
    engine::Ref<mainscript> self = this;
    options.onComplete = [self] {
        if (self) self->OnMoveFinished();
    };
    engine().tweens().MoveBy(*meshes, {0.0F, 0.5F, 0.0F}, 0.3F, options);
}

// Fills empty cells with the settled bubbles found at their positions. The probe lives in its own
// block, so it is gone before the wait; the delay comes after all linking is done.
engine::Routine mainscript::getBallsForMesh() {
    {
        CellProbe probe(engine(), 0.1F, FieldLayers::Mask(FieldLayers::kBall));
        for (const CellProbe::Cell& cell : probe.cells()) {
            probe.Begin();
            Square* sq = cell.square;
            if (sq->Busy() != nullptr) continue;  // a taken cell keeps its bubble
            for (engine::Collider2D* hit : probe.Find(cell)) {
                Ball* b = hit->gameObject().GetComponent<Ball>();
                // The first bubble found takes the cell; further hits on the same cell are passed
                // over.
                if (b == nullptr || sq->Busy() != nullptr) continue;
                sq->SetBusy(b);
                probe.Changed(b->gameObject());
                if (auto* bounce = b->gameObject().GetComponent<bouncer>()) bounce->offset = sq->offset;
            }
        }
    }
    co_await engine::WaitForSeconds{0.2F};
}

void mainscript::connectNearBallsGlobal() {
    fixedBalls.clear();
    // Light and cloud bubbles hang by their neighbours like every other bubble.
    for (engine::GameObject* obj : FieldBubbles::All(engine())) {
        // Every bubble goes into fixedBalls, but only those on the settled layer have their
        // neighbour links rebuilt.
        fixedBalls.emplace_back(obj);
        if (obj->layer() == FieldLayers::kBall)
            if (auto* b = obj->GetComponent<Ball>()) b->connectNearBalls();
    }
}

}  // namespace bobblimo

namespace bobblimo {

void mainscript::DestroySingle(engine::GameObject& obj, float /*speed*/) {
    Ball* b = obj.GetComponent<Ball>();
    // A bubble whose destruction has begun is ignored, so a repeated call neither plays the spark
    // nor clears the line again.
    if (b == nullptr || b->destroyStarted) return;
    if (obj.CompareTag("light")) {
        if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->spark);
        if (PowerupEffects* fx = PowerupEffects::Of(engine())) fx->DestroyLine(b, false, {});
    }
    b->destroy(false, {}, {});
}

void mainscript::destroyBallsArray(const std::vector<engine::Ref<Ball>>& b, float speed, bool byPower,
                                   std::function<void()> callback) {
    StartCoroutine(DestroyCor(b, speed, byPower, std::move(callback)));
}

// The list is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine mainscript::DestroyCor(std::vector<engine::Ref<Ball>> b, float /*speed*/, bool byPower,
                                       std::function<void()> callback) {
    std::vector<engine::Ref<Ball>> group;
    // Duplicates are dropped so that each bubble takes one turn and raises the combo step once.
    for (const auto& ball : b)
        if (!Ball::findInArray(group, ball.get())) group.push_back(ball);
    int step = 1;
    int sounds = 0;
    for (const engine::Ref<Ball>& ball : group) {
        if (!ball) continue;
        // Recorded before the wait, so BlockerRoutine already counts this bubble as pending while
        // it waits for its turn.
        if (!Ball::findInArray(destroyingBalls, ball.get())) destroyingBalls.push_back(ball);
        // Every sixth bubble adds a combo sound: a group of 13 plays one at the 6th and one at the
        // 12th.
        if (++sounds % 6 == 0)
            if (SoundBase* bank = SoundBase::Instance.get(); bank != nullptr && !bank->combo.empty())
                bank->PlaySound(bank->combo[static_cast<std::size_t>(
                    engine().random().Range(0, std::min<int>(4, static_cast<int>(bank->combo.size()))))]);
        // One fixed step passes per bubble, so the group pops one after another instead of all at
        // once.
        co_await engine::WaitForFixedUpdate{};
        ++step;
        if (group.size() > 10 && engine().random().Range(0, 10) >= 6 && perfect) perfect->SetActive(true);
        // The bubble may have disappeared during the wait, so it is checked again.
        if (!ball) continue;
        // step was raised beforehand, so the first bubble scores with 2, the second with 3 and so
        // on.
        ball->scoreCombo = step;
        ball->destroy(byPower, {}, {});
    }
    if (callback) callback();
}

void mainscript::FallBalls(const std::vector<engine::Ref<Ball>>& b) {
    for (const engine::Ref<Ball>& ball : b) {
        if (!ball) continue;
        if (!Ball::findInArray(destroyingBalls, ball.get())) destroyingBalls.push_back(ball);
        if (!ball->Destroyed()) ball->StartFall();
    }
}

engine::Routine mainscript::SeekAndDestroyAloneBall() {
    // The shot this sweep belongs to: a power-up chain can start a sweep that ends after the next
    // shot was fired, and that one must not end the next shot's turn.
    const engine::Ref<engine::GameObject> shot = newBall;
    newBall2.reset();
    // Larger pops get more time before the sweep: up to 30 prepared bubbles wait 0.6 seconds, 100
    // wait 2 seconds.
    co_await engine::WaitForSeconds{std::max(0.6F, static_cast<float>(countOfPreparedToDestroy) / 50.0F)};
    // The links must be rebuilt after the wait and before the sweep, which reads nearBalls to find
    // what still hangs.
    connectNearBallsGlobal();
    destringAloneBall = true;
    controlArray.clear();
    // The field as it stands now: the popped bubbles have gone, so nothing more is taken away.
    const Ball::FallView field{[](const Ball& b) -> const std::vector<engine::Ref<Ball>>& { return b.nearBalls; },
                               [](const Ball&) { return false; }};
    Ball::SweepLoose(*this, FieldBubbles::All(engine()), controlArray, field,
                     [this](const std::vector<engine::Ref<Ball>>& group) { FallBalls(group); });
    destringAloneBall = false;
    StartCoroutine(getBallsForMesh());
    dropingDown = false;
    if (creatorBall) creatorBall->MoveLevelDown();
    co_await engine::NextFrame{};
    co_await WaitWhileDestroy();
    // An empty newBall does not stop the routine here, so the phase and the launcher colour are
    // still brought up to date.
    if (newBall && newBall != shot) co_return;
    newBall.reset();
    if (GameEvent::GameStatus() == GameState::BlockedGame) GameEvent::SetGameStatus(GameState::Playing);
    // Done last, when loose bubbles have gone and the colours left on the field are known.
    SetColorsForNewBall();
}

engine::Routine mainscript::WaitWhileDestroy() {
    DestroyMarks& marks = engine().Service<DestroyMarks>();
    co_await engine::WaitWhile{[&marks] { return marks.AnyInPlay(); }};
}

void mainscript::destroyAllballs() {
    if (!Balls) return;
    // The bubbles are gathered first, so destroying them cannot disturb the walk over the
    // children. The one tagged centerball is spared.
    std::vector<engine::Ref<Ball>> all;
    for (engine::Transform* child : Balls->transform().children())
        if (!child->gameObject().CompareTag("centerball"))
            if (Ball* b = child->gameObject().GetComponent<Ball>()) all.emplace_back(b);
    for (const auto& b : all)
        if (b) b->destroy(false, {}, {});
}

bool mainscript::findInArray(const std::vector<engine::Ref<Ball>>& b, const Ball* destObj) {
    return Ball::findInArray(b, destObj);
}

void mainscript::SetPower(Powerups p) { PowerUp::SetLauncherPower(*this, p); }

bool mainscript::ChangeBoost() { return LauncherSwap::ChangeBoost(*this); }

}  // namespace bobblimo
