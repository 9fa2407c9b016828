// A bubble as a shot: input, launch, flight, contacts, snapping into a cell, the shake of the field.
#include "game/playfield/Ball.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/FieldLayers.hpp"
#include "game/playfield/LockLevelRounded.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/bouncer.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/playfield/PowerUp.hpp"
#include "game/common/SoundBase.hpp"

namespace bobblimo {

namespace {

constexpr int kFieldLayer = FieldLayers::kBall;
constexpr int kBallMask = FieldLayers::Mask(FieldLayers::kBall);
constexpr int kCellMask = FieldLayers::Mask(FieldLayers::kMesh);
// Speed band that FixedUpdate holds a flight to, in units per second. StartBall pushes with a
// force that grows with the distance to the aim point, so this band is what makes near and far
// aims fly alike.
constexpr float kMinSpeed = 15.0F;
constexpr float kMaxSpeed = 20.0F;
// An upward speed above 0 but under kMinClimb is raised to kClimbFloor, so a nearly flat shot
// still gains height instead of bouncing between the walls for a long time.
constexpr float kMinClimb = 1.5F;
constexpr float kClimbFloor = 1.7F;
constexpr float kHighestAim = 6.0F;
// Upper limit on the table of shaken bubbles. PlayHitAnim spreads from neighbour to neighbour
// recursively, and this bounds how far one landing travels through a large field.
constexpr std::size_t kShakeCap = 50;
constexpr float kUpperEscape = 10.0F;
constexpr float kAboveTopBorder = 1.0F;  // a row and a half above the border

bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }
// rfind with position 0 can match only at the very start, so the rest of the string is not
// searched.
bool StartsWith(const std::string& s, std::string_view part) { return s.rfind(part, 0) == 0; }

// Without a main camera the screen point comes back unchanged, so callers get a value in either
// case but must not rely on it being in world units.
engine::Vec2 ScreenToWorld(engine::Engine& e, engine::Vec2 screen) {
    if (const engine::Camera* camera = engine::Camera::main(e))
        return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0F}).xy();
    return screen;
}

}  // namespace

// Turns a released touch or mouse button into a shot, then checks whether the bubble has left the
// field. On touch devices a shot needs a press that began outside the UI, so a finger that went
// down on a button and slid off it does not fire.
void Ball::Update() {
    engine::Input& in = engine().input();
    if (in.touchSupported()) {
        if (in.touchCount() > 0) {
            const engine::Touch touch = in.GetTouch(0);
            if (touch.phase == engine::TouchPhase::Began) {
                if (in.IsPointerOverUI(touch.position)) return;
                touchBegin = true;
            } else if (touch.phase == engine::TouchPhase::Ended && touchBegin) {
                if (in.IsPointerOverUI(touch.position)) return;
                touchBegin = false;
                FireCheck(touch.position);
            }
        }
    } else if (in.GetMouseButtonUp(0)) {
        if (in.IsPointerOverUI()) return;
        FireCheck(in.mousePosition());
    }
    EscapeLimits();
}

// Gate between input and StartBall. StartBall sets launched and setTarget on this bubble and fills
// the controller's newBall2, and each of these blocks a second shot here. newBall must be true,
// which marks the bubble that is ready to be fired.
void Ball::FireCheck(engine::Vec2 screen) {
    mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr || launched || setTarget || controller->newBall2 || !newBall) return;
    const GameState phase = GameEvent::GameStatus();
    if (phase != GameState::Playing && phase != GameState::WaitForTarget2) return;
    // While the field moves the guide's prediction no longer matches where the bubbles are.
    if (creatorBall::Instance && creatorBall::Instance->levelMoving) return;
    const engine::Vec2 p = ScreenToWorld(engine(), screen);
    worldPos = p;
    // Strictly between the lowest aim and the top of the screen.
    if (controller->lowerLineAngle < p.y && p.y < kHighestAim)
        StartBall({p.x, p.y, 0.0F}, controller->BallOnLine[0].get(), controller->touchTheBorder[0], true);
}

// Last resort for bubbles that leave the field, run from Update. Below the field the bubble is
// destroyed; above it a shot is either sent to find a cell or, when no bubbles are left to attach
// to, removed.
void Ball::EscapeLimits() {
    const float y = transform().position().y;
    if (y < -7.0F) {
        // Tells a shot from a bubble that merely dropped off the field. Only a shot owes the game
        // the end of a turn.
        const bool flying = setTarget;
        engine().Destroy(gameObject());
        if (flying) EndLostShot();
        return;
    }
    // Only a flight can leave upward; a settling bubble must not restart its search every frame.
    // The limit lies above the top border wherever the field stands, so a tall field's open
    // channel still leads a shot up to its top row.
    if (y <= UpperEscapeY() || !setTarget) return;
    const mainscript* controller = mainscript::Instance.get();
    const engine::GameObject* balls = controller != nullptr ? controller->Balls.get() : nullptr;
    if (balls != nullptr && balls->transform().childCount() > 0) {
        // The first child of Balls stands for the field's height. The shot settles only once it is
        // above that bubble; otherwise it flies on and is tested again next frame.
        if (balls->transform().GetChild(0)->position().y < y) StopBall(true, nullptr);
    } else {
        destroy(false, {}, {});
        EndLostShot();
    }
}

// The larger of a fixed height and a margin over the top border. With the border at y 5 the limit
// stays 10, since 5 + 1 is less; with the border at 12 it becomes 13.
float Ball::UpperEscapeY() const {
    const mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr || !controller->TopBorder) return kUpperEscape;
    return std::max(kUpperEscape, controller->TopBorder->transform().position().y + kAboveTopBorder);
}

void Ball::EndLostShot() {
    // A shot that is gone without settling still ends its turn, or no shot could follow it.
    if (mainscript* controller = mainscript::Instance.get())
        controller->StartCoroutine(controller->SeekAndDestroyAloneBall());
}

// Launches the bubble: books the move, copies the walls and the guide's prediction, starts the two
// extra bubbles of a triple shot, then sets the aim and pushes the body. From here FixedUpdate
// steers the flight, Contact or triggerEnter ends it, and DetectSquare prepares the cells ahead.
void Ball::StartBall(engine::Vec3 worldPos_, Ball* targetBall_, bool touchTheBorder_, bool loseMove) {
    mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr) return;
    // BlockedGame is not among the states FireCheck accepts, so input stays shut during the shot.
    // A win already in progress keeps its state.
    if (GameEvent::GameStatus() != GameState::WinProccess) GameEvent::SetGameStatus(GameState::BlockedGame);
    // The extra bubbles of a triple shot pass loseMove as false, so all three together cost one
    // move.
    if (loseMove) LevelData::SetLimitAmount(LevelData::LimitAmount() - 1.0F);
    if (controller->boxCatapult)
        if (const Square* launcher = controller->boxCatapult->GetComponent<Square>();
            launcher && launcher->aim_boost_effect)
            launcher->aim_boost_effect->SetActive(false);
    controller->destroyingBalls.clear();
    touchTheBorder = touchTheBorder_;
    targetBall = targetBall_;
    NotSorting = false;
    OnThrew.Raise();

    if (!rb) rb = gameObject().GetComponent<engine::Rigidbody2D>();
    leftBorder = controller->leftBorder;
    rightBorder = controller->rightBorder;
    bottomBorder = controller->bottomBorder;

    // The extras receive the same powerUp before their own StartBall runs. The lauchingBall test
    // is what keeps them from each starting two more.
    if (powerUp == Powerups::TRIPLE && controller->lauchingBall.get() == this)
        if (creatorBall* builder = creatorBall::Instance.get())
            for (int i = 1; i <= 2; ++i) {
                const auto n = static_cast<std::size_t>(i);
                Ball* extra = builder->createBall(transform().position(), ItemColor::random, false, 1, nullptr);
                if (extra == nullptr) continue;
                // num selects the slot, 1 or 2, that StopBall and AfterStopBall use in the
                // controller's per-line arrays; the main shot uses slot 0. It must be set before
                // StartBall so the extra never settles on the main shot's prediction.
                extra->num = i;
                extra->SetupBall(true, 1, &itemKind_);
                extra->SetItemKind(&itemKind_);
                extra->PlayAnimation("");
                extra->powerUp = powerUp;
                extra->StartBall({controller->collidingPoints[n], 0.0F}, controller->BallOnLine[n].get(),
                                 controller->touchTheBorder[n], false);
            }

    engine::Vec3 a = worldPos_;
    worldPos = worldPos_.xy();
    // On a direct path the aim moves from the tapped point to the centre of the predicted bubble.
    // When the path meets a wall first, the tapped point is kept and SwitchVelocity turns to the
    // bubble after the bounce.
    if (targetBall && !touchTheBorder) a = targetBall->transform().position();
    launched = true;
    if (SoundBase* bank = SoundBase::Instance.get(); bank != nullptr && !bank->swish.empty())
        bank->PlaySound(bank->swish[0]);
    const engine::Vec3 own = transform().position();
    const float theta = std::atan2(a.y - own.y, a.x - own.x);
    // A unit vector. DetectSquare casts along it until the body reports a velocity of its own.
    speed = {std::cos(theta), std::sin(theta)};
    if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(true);
    target = a;
    setTarget = true;
    dropTarget = own;
    // Set after the extras have gone through their own StartBall, which writes the same two
    // fields, so both end up naming the main shot.
    controller->newBall = &gameObject();
    controller->newBall2 = &gameObject();
    if (rb) {
        rb->SetVelocity({0.0F, 0.0F});
        rb->AddForce((target - dropTarget).xy() * 500.0F);
    }
    StartCoroutine(DetectSquare(speed));
}

// Physics step of a shot. It first places a bubble whose cell was found by SetMesh, then, while
// setTarget holds, keeps the speed in range and tests the walls and the floor.
void Ball::FixedUpdate() {
    if (GameEvent::GameStatus() == GameState::GameOver) return;
    mainscript* controller = mainscript::Instance.get();
    if (stopedBall) {
        // Onto the cell; the bubble keeps its own depth.
        transform().SetPosition({meshPos.x, meshPos.y, transform().position().z});
        stopedBall = false;
        // The extra bubbles of a triple shot were never ready in the launcher but settle the same way.
        if (newBall || num > 0) {
            // Joining the bubble layer lets the rays and overlap queries of later shots find this
            // bubble. Disabling the component marks it as settled: Contact ignores bubbles that
            // are still enabled, so without it no shot could land on this one.
            gameObject().SetLayer(kFieldLayer);
            if (controller != nullptr) controller->checkBall = &gameObject();
            SetEnabled(false);
        }
    }
    if (!setTarget) return;
    // Speed correction waits until dropDownTime has passed; the border tests in triggerEnter run
    // regardless.
    const bool dropPassed =
        controller == nullptr || static_cast<double>(controller->dropDownTime) <= engine().time().time();
    if (rb && dropPassed) {
        engine::Vec2 v = rb->velocity();
        const float len = v.Length();
        // Scales the vector and so keeps its direction: a length of 30 is multiplied by 20/30, a
        // length of 10 by 15/10. A resting body is left alone, which also avoids dividing by zero.
        if (len > kMaxSpeed)
            v = v * (kMaxSpeed / len);
        else if (len > 0.0F && len < kMinSpeed)
            v = v * (kMinSpeed / len);
        // Applied after the scaling, so it bends the path slightly upward. A velocity of (20, 0.5)
        // becomes (20, 1.7), a little over the maximum until the next step scales it again.
        if (v.y > 0.0F && v.y < kMinClimb) v.y = kClimbFloor;
        rb->SetVelocity(v);
    }
    triggerEnter();
}

void Ball::triggerEnter() {
    const engine::Vec3 at = transform().position();
    // Both conditions are needed: a bubble at or below the border that is aimed upward is still on
    // its way into the field and must not be removed.
    if (at.y <= bottomBorder && target.y < 0.0F) {
        ExplEffect();
        StopBall(false, nullptr);
        // Stopped without a cell, the bubble would hang there and block every later shot.
        engine().Destroy(gameObject());
        EndLostShot();
        return;
    }
    // The sign of target.x is the side the bubble is heading to, so each wall is met once per crossing.
    if ((at.x <= leftBorder && target.x < 0.0F) || (at.x >= rightBorder && target.x > 0.0F)) SwitchVelocity();
}

// Mirrors the flight at a wall. Flipping target.x along with the velocity is what disarms the wall
// just met; otherwise triggerEnter would turn the bubble back on each step it spends beyond the
// border.
void Ball::SwitchVelocity() {
    target = {-target.x, target.y, 0.0F};
    if (rb) {
        const engine::Vec2 v = rb->velocity();
        rb->SetVelocity({-v.x, v.y});
    }
    if (touchTheBorder && targetBall) {
        // After the bounce the shot heads straight for the bubble the guide predicted rather than
        // trusting the mirrored angle. The speed of 10 only carries the direction, as FixedUpdate
        // raises it to the minimum.
        target = targetBall->transform().position();
        const engine::Vec2 toTarget = (target - transform().position()).xy().Normalized();
        if (rb) rb->SetVelocity(toTarget * 10.0F);
    }
}

void Ball::OnTriggerEnter2D(engine::Collider2D& other) { Contact(other.gameObject()); }

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider != nullptr) Contact(collision.collider->gameObject());
}

// Common end of trigger and collision events. An ordinary shot stops at a settled bubble, a "bug"
// shot flies on and removes bubbles of its own colour, and the top border stops a shot in the two
// goals named below. StopBall clears setTarget, so further contacts in the same step do nothing.
void Ball::Contact(engine::GameObject& other) {
    mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr || other.destroyPending()) return;
    const std::string& otherName = other.name();
    const std::string& ownName = gameObject().name();
    // While reverseMesh[0] is set, both bubble branches are off and the shot passes bubbles until
    // it meets the top border.
    const bool topLine = static_cast<bool>(controller->reverseMesh[0]);
    if (Contains(otherName, "ball") && setTarget && !Contains(ownName, "bug") && !topLine) {
        Ball* otherBall = other.GetComponent<Ball>();
        if (otherBall != nullptr && otherBall->enabled()) return;  // a launcher or flying bubble
        if (other.CompareTag("black_hole") && GameEvent::GameStatus() == GameState::Playing) {
            if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->black_hole);
            controller->DestroySingle(gameObject(), 0.1F);
        }
        // The shot passes bubbles it was not aimed at.
        if (targetBall && otherBall != targetBall.get()) return;
        StopBall(true, &other.transform());
        return;
    }
    if (StartsWith(otherName, "ball") && setTarget && StartsWith(ownName, "bug") && !topLine) {
        const Ball* otherBall = other.GetComponent<Ball>();
        if (otherBall != nullptr && otherBall->itemKind().color == itemKind_.color) engine().Destroy(other);
        return;
    }
    const TargetType goal = LevelData::GetTarget();
    if (otherName == "TopBorder" && setTarget && (goal == TargetType::Top || goal == TargetType::RescuePets) &&
        !findMesh)
        StopBall(true, nullptr);
}

// Ends the flight and, if pulltoMesh is true, starts the search for a cell. The predicted bubble
// of this shot's line takes precedence over the one actually touched when choosing the cell to
// search around. With neither, stopCell_ is null and the search relies on widening.
void Ball::StopBall(bool pulltoMesh, engine::Transform* otherBall) {
    mainscript* controller = mainscript::Instance.get();
    launched = true;
    // The per-line arrays are indexed with 0 to 2, so num is forced into that range.
    const auto n = static_cast<std::size_t>(std::clamp(num, 0, 2));
    if (controller != nullptr) {
        controller->latestLaunchedBall = this;
        Square* around = nullptr;
        if (const Ball* predicted = controller->BallOnLine[n].get())
            around = predicted->square.get();
        else if (otherBall != nullptr)
            if (const Ball* hit = otherBall->gameObject().GetComponent<Ball>()) around = hit->square.get();
        stopCell_ = around;
        if (around != nullptr)
            if (creatorBall* builder = creatorBall::Instance.get()) builder->EnableGridCollidersAroundSquare(*around);
    }
    setTarget = false;
    // A zero target is the signal that ends the DetectSquare loop at its next check.
    target = {};
    if (rb) rb->SetVelocity({0.0F, 0.0F});
    // Must be true before pullToMesh starts, because its search loop runs only while findMesh
    // holds. It also stops the top border from ending the same shot twice.
    findMesh = true;
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) {
        box->SetOffset({0.0F, 0.0F});
        box->SetSize({0.6F, 0.6F});
    }
    if (pulltoMesh) StartCoroutine(pullToMesh({}));
    if (controller != nullptr) controller->reverseMesh[n].reset();
}

// Looks ahead during the flight and switches on the cells around the nearest bubble in the path,
// so they are there when the shot arrives. At 15 to 20 units per second the shot covers 3 to 4
// units between two looks.
engine::Routine Ball::DetectSquare(engine::Vec2 dir) {
    while (!(target == engine::Vec3{})) {
        if (rb && rb->velocity().SqrLength() > 0.0F) dir = rb->velocity();
        const engine::Vec2 own = transform().position().xy();
        std::vector<engine::RaycastHit2D> hits;
        // Three parallel rays, one from the centre and one 0.3 to each side, catch bubbles that
        // the shot would only graze.
        for (const float side : {0.0F, 0.3F, -0.3F}) {
            const auto ray =
                engine().physics().RaycastAll(own + engine::Vec2{side, 0.0F}, dir.Normalized(), 10000.0F, kBallMask);
            hits.insert(hits.end(), ray.begin(), ray.end());
        }
        auto distance = [own](const engine::RaycastHit2D& h) {
            return engine::Vec2::Distance(own, h.collider->transform().position().xy());
        };
        std::stable_sort(hits.begin(), hits.end(),
                         [&distance](const auto& a, const auto& b) { return distance(a) < distance(b); });
        // Only the nearest bubble on the field layer counts; the loop stops there whether or not
        // that bubble sits in a cell.
        for (const engine::RaycastHit2D& hit : hits) {
            if (hit.collider == nullptr || hit.collider->gameObject().layer() != kFieldLayer) continue;
            if (const Ball* ahead = hit.collider->gameObject().GetComponent<Ball>(); ahead != nullptr && ahead->square)
                ahead->square->EnableMeshesAround();
            break;
        }
        co_await engine::WaitForSeconds{0.2F};
    }
}

// Settles a stopped shot. The body is removed, the search widens step by step until SetMesh
// accepts a cell, and then the links between bubbles, the shake and the matches are worked out in
// that order. The callback, if given, runs last, after the cells' colliders are off.
engine::Routine Ball::pullToMesh(std::function<void()> callback) {
    Square* busy = nullptr;
    float r = FieldGeometry::kCellSearchStart;
    if (Meshes) transform().SetParent(&Meshes->transform(), true);
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->SetEnabled(false);
        engine().Destroy(*body);
    }
    // Other methods test rb before using it, so it has to be emptied along with the component.
    rb.reset();
    co_await engine::WaitForFixedUpdate{};
    dropTarget = transform().position();
    auto byDistance = [this](std::vector<engine::Collider2D*> cells) {
        const engine::Vec2 own = transform().position().xy();
        std::stable_sort(cells.begin(), cells.end(), [own](const engine::Collider2D* a, const engine::Collider2D* b) {
            return engine::Vec2::Distance(own, a->transform().position().xy()) <
                   engine::Vec2::Distance(own, b->transform().position().xy());
        });
        return cells;
    };
    Square* chosen = nullptr;
    while (findMesh) {
        // The cells around the bubble that was hit stay switched on for this search, even when an
        // earlier shot's search switches the grid off meanwhile; and a search that found nothing
        // there widens to the whole grid, so every shot finds a cell and its turn ends.
        if (creatorBall* builder = creatorBall::Instance.get()) {
            if (stopCell_) builder->EnableGridCollidersAroundSquare(*stopCell_);
            if (r > FieldGeometry::kWholeGridSearch) builder->EnableGridColliders();
        }
        const engine::Vec2 own = transform().position().xy();
        // The small circle directly under the bubble is tried first, and the wider one only if it
        // gave no free cell. This keeps a shot close to where it stopped, since SetMesh would
        // otherwise prefer a higher cell further away.
        for (engine::Collider2D* cell : byDistance(engine().physics().OverlapCircleAll(own, FieldGeometry::kCellUnder, kCellMask)))
            busy = SetMesh(*cell, busy);
        if (findMesh)
            for (engine::Collider2D* cell : engine().physics().OverlapCircleAll(own, r, kCellMask))
                busy = SetMesh(*cell, busy);
        if (busy != nullptr) {
            chosen = busy;
            // Claiming the cell makes Busy() non-null, so a parallel search, such as that of
            // another bubble in a triple shot, skips it.
            busy->SetBusy(this);
            if (auto* move = gameObject().GetComponent<bouncer>()) move->offset = busy->offset;
            if (LevelData::GetTarget() == TargetType::Round)
                if (LockLevelRounded* field = LockLevelRounded::Instance.get())
                    field->Rotate({}, transform().position());
        }
        if (findMesh) r += FieldGeometry::kCellSearchStep;
        // This wait also follows a successful search. It gives FixedUpdate the step in which it
        // moves the bubble onto meshPos, while newBall is still true, before the code below looks
        // for neighbours.
        co_await engine::WaitForFixedUpdate{};
    }
    mainscript* controller = mainscript::Instance.get();
    if (controller != nullptr) controller->connectNearBallsGlobal();
    if (chosen != nullptr && controller != nullptr) {
        // Each landing starts with an empty table; entries left from the previous one would keep
        // those bubbles from shaking.
        controller->animTable.clear();
        PlayHitAnim(transform().position(), controller->animTable);
    }
    AfterStopBall();
    co_await engine::WaitForSeconds{0.5F};
    if (creatorBall* builder = creatorBall::Instance.get()) builder->OffGridColliders();
    if (callback) callback();
}

// Offers one cell to the search and returns the best so far. Any free cell ends the search through
// findMesh, but the caller still passes in the remaining cells of the same circle. For free cells
// at heights 1, 3 and 2, with meshPos starting below them, the second is kept because 2 is lower
// than 3.
Square* Ball::SetMesh(engine::Collider2D& obj, Square* busyMesh) {
    Square* cell = obj.gameObject().GetComponent<Square>();
    if (cell == nullptr) {
        if (mainscript* controller = mainscript::Instance.get()) controller->DestroySingle(gameObject(), 0.00001F);
        return busyMesh;
    }
    // An occupied cell changes nothing, so a circle full of them leaves findMesh true and the
    // radius grows.
    if (cell->Busy() != nullptr) return busyMesh;
    stopedBall = true;
    findMesh = false;
    const engine::Vec3 at = cell->transform().position();
    // The highest free cell wins; of equally high ones the one met last.
    if (meshPos.y <= at.y) {
        meshPos = at;
        return cell;
    }
    return busyMesh;
}

// Resolves the landing: colour matches first, then power-ups nearby, then breakable neighbours for
// simple bubbles. The prediction of this line is dropped only now, since StopBall needed it, and
// must not steer the next shot.
void Ball::AfterStopBall() {
    DestroyMatchColors();
    PowerUp::ExecutPowerupsAround(*this, {});
    if (itemKind_.itemType == ItemTypes::Simple) CheckNearBreakable();
    if (mainscript* controller = mainscript::Instance.get())
        controller->BallOnLine[static_cast<std::size_t>(std::clamp(num, 0, 2))].reset();
    newBall = false;
}

// Spreads the shake outward from the landing point. Each neighbour not yet in the table starts its
// own shake and calls this method again with the same centre, until the table covers the connected
// bubbles or reaches its cap.
void Ball::PlayHitAnim(engine::Vec3 newBallPos, AnimTable& animTable) {
    const std::vector<engine::Collider2D*> hits =
        engine().physics().OverlapCircleAll(transform().position().xy(), FieldGeometry::kNeighbourSearch, kBallMask);
    Ball* first = nullptr;
    for (engine::Collider2D* hit : hits) {
        Ball* other = hit->gameObject().GetComponent<Ball>();
        if (other == nullptr) continue;
        if (first == nullptr) first = other;
        if (other == this || animTable.count(&other->gameObject()) != 0 || animTable.size() >= kShakeCap) continue;
        other->PlayHitAnimCorStart(newBallPos, 0.15F, animTable);
    }
    // The landed bubble itself joins in only if no neighbour's spread has already reached it.
    if (first != nullptr && animTable.count(&gameObject()) == 0)
        PlayHitAnimCorStart(first->transform().position(), 0.0F, animTable);
}

// animStarted keeps a bubble from starting a second shake while one is running. The coroutine
// enters the bubble in the table, and the recursion that follows depends on that entry to come to
// an end.
void Ball::PlayHitAnimCorStart(engine::Vec3 newBallPos, float force, AnimTable& animTable) {
    if (animStarted) return;
    StartCoroutine(PlayHitAnimCor(newBallPos, force, animTable));
    PlayHitAnim(newBallPos, animTable);
}

// Moves the bubble away from the impact and back, nearer bubbles further and faster. At distance
// 0.5 with a force of 0.15 the total is 2.15: a shift of 0.215 units at a pace of 10.75, so each
// way takes about 0.09 seconds.
engine::Routine Ball::PlayHitAnimCor(engine::Vec3 newBallPos, float force, AnimTable& animTable) {
    animStarted = true;
    animTable.emplace(&gameObject(), engine::Ref<engine::GameObject>(gameObject()));
    // The table is not touched after this point: it may be cleared by the next landing.
    if (gameObject().CompareTag("centerball")) co_return;
    co_await engine::WaitForFixedUpdate{};
    const engine::Vec3 at = transform().position();
    force += 1.0F / engine::Vec2::Distance(at.xy(), newBallPos.xy());
    const engine::Vec2 d = (at - newBallPos).xy();
    const engine::Transform* parent = transform().parent();
    if (parent == nullptr) {
        animStarted = false;
        co_return;
    }
    const engine::Transform* field = parent->parent();
    const float turn = field != nullptr ? field->rotation() : 0.0F;
    // The push is worked out in world space but applied to localPosition, so the rotation of the
    // field is taken out first.
    const engine::Vec2 local = engine::math::Rotate(d, -turn).Normalized();
    // The resting place. Reading it is sound only because animStarted rules out an overlapping
    // shake; otherwise a displaced position would be taken as rest and the bubble would drift from
    // its cell.
    const engine::Vec3 start = transform().localPosition();
    auto stopped = [this] { return destroyed_ || falling || gameObject().destroyPending(); };
    // A bubble standing exactly at the impact point has distance 0, which gives an infinite force
    // and no direction. It skips the motion and is simply released again.
    if (std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(force) && local.SqrLength() > 0.0F) {
        const engine::Vec3 goal = start + engine::Vec3{local * (force / 10.0F), 0.0F};
        const float pace = force * 5.0F;
        const std::array<std::pair<engine::Vec3, engine::Vec3>, 2> legs{std::pair{start, goal}, std::pair{goal, start}};
        for (const auto& [from, to] : legs) {
            const double began = engine().time().time();
            for (;;) {
                // Checked before each move, so a bubble that starts to fall or is being destroyed
                // is no longer pulled back toward its cell.
                if (stopped()) co_return;
                const float t = static_cast<float>(engine().time().time() - began) * pace;
                transform().SetLocalPosition(engine::Vec3::Lerp(from, to, std::min(t, 1.0F)));
                if (t >= 1.0F) break;
                co_await engine::NextFrame{};
            }
        }
    }
    if (stopped()) co_return;
    transform().SetLocalPosition(start);
    animStarted = false;
}

void Ball::PushBallAFterWin() {
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->bubble_cannon);
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) {
        box->SetOffset({0.0F, 0.0F});
        box->SetSize({0.5F, 0.5F});
        // With both colliders off the bubble flies through the field without touching others.
        box->SetEnabled(false);
    }
    if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(false);
    setTarget = true;
    // The sideways part is random and the upward part fixed. A positive y also keeps the floor
    // test in triggerEnter from treating the bubble as a lost shot.
    target = {static_cast<float>(engine().random().Range(-3, 3)), 2.0F, 0.0F};
    if (rb) rb->AddForce((target - dropTarget).xy());
    gameObject().SetTag("Destroy");
    StartCoroutine(DestroyAfter(0.6F));
}

engine::Routine Ball::DestroyAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    destroy(false, {}, {});
}

}  // namespace bobblimo
