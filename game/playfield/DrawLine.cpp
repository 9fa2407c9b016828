#include "game/playfield/DrawLine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/FieldLayers.hpp"
#include "game/playfield/GuideDisplay.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/LinePoint.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/BoostVariables.hpp"

namespace bobblimo {

namespace {

constexpr int kMeshMask = FieldLayers::Mask(FieldLayers::kMesh);
constexpr int kBallMask = FieldLayers::Mask(FieldLayers::kBall);
/// The guide sees all but the grid's cells.
constexpr int kGuideMask = ~kMeshMask;
constexpr float kFirstLength = 100.0F;
constexpr float kStraightGuide = 10.0F;
constexpr float kReflectedRay = 1000.0F;
/// Half the side of a bubble's box collider.
constexpr float kStopShort = FieldGeometry::kBubbleBox / 2.0F;
/// About half the way a shot flies in one physics step.
constexpr float kStepTravel = 0.17F;

/// The pointer in world coordinates (x and y).
engine::Vec2 PointerWorld(engine::Engine& e) {
    // Without a main camera the screen position is returned as it is.
    const engine::Vec2 screen = e.input().mousePosition();
    if (const engine::Camera* camera = engine::Camera::main(e))
        return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0F}).xy();
    return screen;
}

/// (0, 100) turned clockwise on screen by `degrees`.
engine::Vec2 TurnedUpClockwise(float degrees) { return engine::math::Rotate({0.0F, 100.0F}, -degrees); }

/// The picture's colour at texture coordinates `uv` (origin lower left), fully opaque.
engine::Color PictureColour(const engine::Image& image, engine::Vec2 uv) {
    // A coordinate of 1.0 would give the column just past the last one, hence the clamp.
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(image.width())), 0, image.width() - 1);
    // Texel rows are counted from the top of the picture.
    const int fromBottom = static_cast<int>(uv.y * static_cast<float>(image.height()));
    // With a height of 10 and uv.y of 0.6, the texel is 6 from the bottom and so in row 10 - 1 - 6
    // = 3.
    const int y = std::clamp(image.height() - 1 - fromBottom, 0, image.height() - 1);
    const engine::Rgba8 px = image.At(x, y);
    return {static_cast<float>(px.r) / 255.0F, static_cast<float>(px.g) / 255.0F, static_cast<float>(px.b) / 255.0F,
            1.0F};
}

float UnsignedAngle(engine::Vec2 a, engine::Vec2 b) { return std::fabs(engine::Vec2::SignedAngle(a, b)); }

}  // namespace

int DrawLine::GetAimPoints() { return BoostVariables::AimBoost ? kLongAim : kShortAim; }

// Builds a dot in code for when no template is named. The glow is a child drawn one step below the
// dot and starts switched off; LinePoint keeps it in `light`, through which ShowDot and HidePoints
// reach it.
engine::GameObject& DrawLine::MakePointer(engine::Scene& scene) {
    engine::GameObject& dot = scene.CreateObject("pointer");
    auto& picture = dot.AddComponent<engine::SpriteRenderer>();
    picture.sprite = "dot";
    picture.sortingOrder = 5;
    engine::GameObject& glow = scene.CreateObject("light", &dot.transform());
    auto& halo = glow.AddComponent<engine::SpriteRenderer>();
    halo.sprite = "dot_glow";
    halo.sortingOrder = 4;
    glow.SetActive(false);
    auto& point = dot.AddComponent<LinePoint>();
    point.light = &glow;
    return dot;
}

void DrawLine::Start() {
    const mainscript* controller = mainscript::Instance.get();
    engine::GameObject* catapult =
        controller != nullptr && controller->boxCatapult ? controller->boxCatapult.get() : engine().Find("boxCatapult");
    if (catapult != nullptr) waypoints[0] = catapult->transform().position().xy();
    // A provisional stretch of 5 units straight up, so that MakeDots has a line to lay the dots on
    // before the first aim.
    waypoints[1] = waypoints[0] + engine::Vec2{0.0F, 5.0F};
    // While the guide is not shown no dots are made; Draw makes them later, when they are first
    // needed.
    if (engine().Service<GuideDisplay>().shown) MakeDots();
    engine::Scene scene(engine(), engine().scenes().activeSceneName());
    engine::GameObject& ghost = scene.CreateObject("LandingGhost", &transform());
    auto& picture = ghost.AddComponent<engine::SpriteRenderer>();
    picture.sortingOrder = 1;
    ghost.SetActive(false);
    landingGhost = &ghost;
}

void DrawLine::MakeDots() {
    // Set first, so Draw does not build the dots a second time.
    dotsMade_ = true;
    // The dots stay shown for this first frame, so each one's own start (which puts it on the
    // launcher) is over before the first aim places them; Update hides them.
    for (int num = 0; num < kLines; ++num) {
        GeneratePoints(num);
        // This hides every dot that gets no place on the line, which is why all of them are
        // switched on again below.
        GeneratePositionsPoints(waypoints, num);
        for (const auto& dot : pointers[static_cast<std::size_t>(num)])
            if (dot) dot->SetActive(true);
        for (const auto& dot : pointers2[static_cast<std::size_t>(num)])
            if (dot) dot->SetActive(true);
    }
}

Square* DrawLine::PredictLanding(const std::array<engine::Vec2, 3>& w) const {
    const mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr) return nullptr;
    if (!controller->BallOnLine[0]) {
        // Against the top border the guide has found the cell already (near where the line meets it).
        Square* top = controller->reverseMesh[0].get();
        if (top != nullptr && top->Busy() == nullptr &&
            engine::Vec2::Distance(top->transform().position().xy(), w[1]) < 1.5F)
            return top;
        return nullptr;
    }
    const bool bounced = controller->touchTheBorder[0];
    // After a bounce the last straight stretch begins at the wall, not at the launcher.
    const engine::Vec2 from = bounced ? w[1] : w[0];
    // The shot stops in the physics step in which its box first overlaps the bubble's: where its
    // centre enters the bubble's box grown by the shot's, a little further for the step's travel.
    // The shot is steered onto the predicted bubble's centre.
    const engine::Vec2 target = controller->BallOnLine[0]->transform().position().xy();
    const engine::Vec2 dir = (target - from).Normalized();
    // Half a box for the shot and half for the bubble: growing the target by both lets the shot be
    // treated as a point.
    const float reach = 2.0F * kStopShort;
    float enter = 0.0F;
    for (int axis = 0; axis < 2; ++axis) {
        const float o = axis == 0 ? from.x : from.y;
        const float d = axis == 0 ? dir.x : dir.y;
        const float t = axis == 0 ? target.x : target.y;
        // Along this axis the shot hardly moves, so dividing would blow up. It is aimed at the
        // centre, so it is already level with the target here and the other axis decides.
        if (std::fabs(d) < 1e-6F) continue;
        const float near = ((d > 0.0F ? t - reach : t + reach) - o) / d;
        // The boxes overlap only once both axes do, so the later entry counts. From (0, 0) to a
        // target at (3, 4) with a reach of 0.5, x is entered at 2.5 / 0.6 = 4.17 and y at 3.5 /
        // 0.8 = 4.375; the result is 4.375.
        enter = std::max(enter, near);
    }
    const engine::Vec2 stop = from + dir * (enter + kStepTravel);
    // The grid's colliders are off between shots, so the cells are measured here as the shot's
    // widening circle search would meet their boxes.
    const creatorBall* grid = creatorBall::Instance.get();
    if (grid == nullptr) return nullptr;
    // Begins at kCellUnder, goes on to kCellSearchStart and then grows by equal steps. The first
    // circle that meets a free cell ends the search, so a higher cell farther out does not win
    // over one already in reach.
    for (float r = FieldGeometry::kCellUnder; r <= FieldGeometry::kWholeGridSearch;
         r = r < FieldGeometry::kCellSearchStart ? FieldGeometry::kCellSearchStart : r + FieldGeometry::kCellSearchStep) {
        Square* best = nullptr;
        float bestDistance = 0.0F;
        for (const engine::Ref<Square>& ref : grid->squares) {
            Square* cell = ref.get();
            if (cell == nullptr || cell->Busy() != nullptr || !cell->gameObject().activeInHierarchy()) continue;
            const auto* box = cell->gameObject().GetComponent<engine::BoxCollider2D>();
            if (box == nullptr) continue;
            const engine::Vec3 scale = cell->transform().lossyScale();
            // The box size is local, so the world scale is applied. The absolute value matters for
            // a mirrored cell: a negative half would swap the limits given to clamp, which
            // requires them in order.
            const engine::Vec2 half{box->size().x * std::fabs(scale.x) * 0.5F, box->size().y * std::fabs(scale.y) * 0.5F};
            const engine::Vec2 c = cell->transform().position().xy() + box->offset();
            // The point of the cell's box closest to the stop, which is the stop itself when it
            // lies inside. A box centred at (2, 0) with a half side of 0.5 and a stop at (0, 0)
            // give (1.5, 0), a distance of 1.5.
            const engine::Vec2 nearest{std::clamp(stop.x, c.x - half.x, c.x + half.x),
                                       std::clamp(stop.y, c.y - half.y, c.y + half.y)};
            if (engine::Vec2::Distance(nearest, stop) > r) continue;
            // The highest wins; of equally high ones, the nearer.
            const float y = cell->transform().position().y;
            const float distance = engine::Vec2::Distance(c, stop);
            const float bestY = best != nullptr ? best->transform().position().y : 0.0F;
            // The 0.01 margin lets cells of one row count as equally high despite rounding;
            // without it a tiny difference in y would beat the nearer cell.
            if (best == nullptr || y > bestY + 0.01F || (std::fabs(y - bestY) <= 0.01F && distance < bestDistance)) {
                best = cell;
                bestDistance = distance;
            }
        }
        if (best != nullptr) return best;
    }
    return nullptr;
}

// Puts the ghost on the predicted cell, with the picture and scale of the shot now in the
// launcher. These are copied on each call, since the shot may have changed in between. A missing
// cell or picture hides the ghost.
void DrawLine::ShowLanding(const std::array<engine::Vec2, 3>& w) {
    engine::GameObject* ghost = landingGhost.get();
    const mainscript* controller = mainscript::Instance.get();
    if (ghost == nullptr || controller == nullptr || !controller->lauchingBall) return;
    const Square* cell = PredictLanding(w);
    const engine::SpriteRenderer* shot = controller->lauchingBall->sprite();
    if (cell == nullptr || shot == nullptr) {
        HideLanding();
        return;
    }
    auto* picture = ghost->GetComponent<engine::SpriteRenderer>();
    picture->sprite = shot->sprite;
    picture->color = {1.0F, 1.0F, 1.0F, kGhostAlpha};
    const engine::Vec3 at = cell->transform().position();
    ghost->transform().SetPosition({at.x, at.y, at.z - 0.5F});
    ghost->transform().SetLocalScale(controller->lauchingBall->transform().localScale());
    ghost->SetActive(true);
}

void DrawLine::HideLanding() {
    if (landingGhost) landingGhost->SetActive(false);
}

// Fills both dot rows of one line. A slot stays empty if its dot cannot be made, so every user of
// the rows tests the slot first.
void DrawLine::GeneratePoints(int num) {
    if (num < 0 || num >= kLines) return;
    auto make = [this]() -> engine::GameObject* {
        engine::GameObject* dot = nullptr;
        if (pointer.empty()) {
            engine::Scene scene(engine(), engine().scenes().activeSceneName());
            dot = &MakePointer(scene);
            dot->transform().SetParent(&transform(), false);
            dot->transform().SetPosition(transform().position());
            dot->transform().SetRotation(transform().rotation());
        } else {
            dot = engine().Instantiate(pointer, transform().position(), transform().rotation(), &transform());
        }
        if (dot == nullptr) return nullptr;
        auto* point = dot->GetComponent<LinePoint>();
        // A template may come without a LinePoint, but ShowDot and the chaining of dots work
        // through one.
        if (point == nullptr) point = &dot->AddComponent<LinePoint>();
        if (point->light) point->light->SetActive(false);
        point->SetDraw(this);
        return dot;
    };
    for (auto& slot : pointers[static_cast<std::size_t>(num)]) slot = make();
    for (auto& slot : pointers2[static_cast<std::size_t>(num)]) slot = make();
}

void DrawLine::Update() {
    const engine::Input& in = engine().input();
    if (in.GetMouseButtonDown(0)) draw = true;
    if (in.GetMouseButtonUp(0)) draw = false;
    if (draw && GameEvent::GameStatus() == GameState::Playing) {
        Draw(waypoints, 0);
        const mainscript* controller = mainscript::Instance.get();
        if (controller != nullptr && controller->lauchingBall &&
            controller->lauchingBall->powerUp == Powerups::TRIPLE) {
            Draw(waypoints, 1);
            Draw(waypoints, 2);
        }
    }
    // Unshown, the dots are hidden once and then left alone.
    if (!draw && (!pointsHidden || engine().Service<GuideDisplay>().shown)) HideAll();
}

void DrawLine::HideAll() {
    for (int num = 0; num < kLines; ++num) HidePoints(num);
    HideLanding();
}

// Casts one aim line from the launcher through the pointer, records the outcome under `num` and
// then refreshes the dots.
void DrawLine::Draw(std::array<engine::Vec2, 3>& waypoints_, int num) {
    mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr || num < 0 || num >= kLines) return;
    const auto n = static_cast<std::size_t>(num);
    engine::Vec2 p = PointerWorld(engine());
    // Aiming too low shows no guide at all. The controller keeps the results of the last valid
    // aim.
    if (p.y < controller->lowerLineAngle) {
        HideAll();
        return;
    }
    // The pointer is shifted, not the launcher, so the side lines fan out from one point, and more
    // widely the closer the pointer is.
    if (num == 1) p.x += kTripleSpread;
    if (num == 2) p.x -= kTripleSpread;
    if (num == 0) {
        const engine::Vec3 aim{p.x, p.y, 0.0F};
        // True while the pointer has not moved since the last draw. The dots are then left alone
        // below; placing them again would restart their march in every frame.
        startAnim = aim == lastMousePos;
        lastMousePos = aim;
    }

    const engine::Vec2 o = waypoints_[0];
    const engine::Vec2 u = (p - o).Normalized();
    engine::PhysicsWorld& physics = engine().physics();

    // Anything that is neither a wall nor a bubble: no prediction, a straight guide.
    auto otherObject = [&] {
        controller->BallOnLine[n].reset();
        if (num == 0) controller->reverseMesh[0].reset();
        controller->touchTheBorder[n] = false;
        waypoints_[1] = o + u * kStraightGuide;
        waypoints_[2] = waypoints_[1];
    };

    // The hits are taken in the order given, and the first wall or bubble ends the loop.
    const std::vector<engine::RaycastHit2D> hits = physics.LinecastAll(o, o + u * kFirstLength, kGuideMask);
    if (hits.empty()) otherObject();
    for (const engine::RaycastHit2D& hit : hits) {
        if (hit.collider == nullptr) continue;
        addAngle = waypoints_[1].x < 0.0F ? 10.0F : 180.0F;
        engine::GameObject& obj = hit.collider->gameObject();
        const std::string& objName = obj.name();
        // The two borders named here share the layer but do not reflect. They fall through to the
        // plain guide at the end of the loop.
        if (obj.layer() == FieldLayers::kBorder && objName != "GameOverBorder" && objName != "borderForRoundedLevels") {
            WallHit(*controller, hit, waypoints_, num);
            break;
        }
        if (obj.layer() == FieldLayers::kBall) {
            if (num == 0) controller->reverseMesh[0].reset();
            controller->BallOnLine[n] = obj.GetComponent<Ball>();
            controller->touchTheBorder[n] = false;
            waypoints_[1] = hit.point;
            // Both points are the same, so the second stretch has no length and gets no dots.
            waypoints_[2] = hit.point;
            break;
        }
        // No break here: the straight guide is only provisional, and a wall or bubble farther
        // along the line still replaces it.
        otherObject();
    }
    // The controller's results are written whether or not the guide is shown; only the dots and
    // the ghost depend on this setting.
    if (!engine().Service<GuideDisplay>().shown) return;
    if (!dotsMade_) MakeDots();
    if (!startAnim) GeneratePositionsPoints(waypoints_, num);
    if (num == 0) ShowLanding(waypoints_);
}

// Handles a line that ends at a border: stores the hit point, looks for a landing cell if it is
// the top one, then works out the reflected direction and what bubble lies that way.
void DrawLine::WallHit(mainscript& controller, const engine::RaycastHit2D& hit, std::array<engine::Vec2, 3>& w,
                       int num) {
    const auto n = static_cast<std::size_t>(num);
    const engine::Vec2 q = hit.point;
    // The landing cell is searched from the border point back to the launcher, so the highest free
    // cell on the line is found even where the border lies more than the 10-unit guide away.
    if (hit.collider->gameObject().name() == "TopBorder" && LevelData::GetTarget() != TargetType::Round)
        GetReversSquare(q, w[0], num);
    controller.collidingPoints[n] = q;
    if (num == 0) {
        controller.BallOnLine[0].reset();
        controller.touchTheBorder[0] = false;
    }
    w[1] = q;
    w[2] = q;

    // Right wall: the exact mirror of the incoming line; left wall (addAngle 10): 10 degrees flatter.
    const engine::Vec2 back = w[0] - q;
    const float alpha = q.x > 0.0F ? UnsignedAngle(back, {0.0F, 1.0F}) : UnsignedAngle(back, {0.0F, -1.0F});
    // From a launcher at (0, 0) to a right wall at (3, 3), the way back (-3, -3) makes 135 degrees
    // with up. Adding 180 gives 315 clockwise, which points up and left at 45 degrees. For a left
    // wall at (-3, 3) the angle with down is 45, and adding 10 gives 55 to the right of up.
    const engine::Vec2 r = TurnedUpClockwise(alpha + addAngle);
    w[2] = r;

    engine::PhysicsWorld& physics = engine().physics();
    // The mask holds bubbles only, so the guide follows a single bounce and a further wall does
    // not end the ray.
    const engine::RaycastHit2D beyond = physics.Raycast(q, r.Normalized(), kReflectedRay, kBallMask);
    if (beyond) {
        controller.BallOnLine[n] = beyond.collider->gameObject().GetComponent<Ball>();
        // Tells PredictLanding that the bubble was reached by way of the wall, so it measures from
        // w[1].
        controller.touchTheBorder[n] = true;
        w[2] = beyond.point;
    }
}

void DrawLine::GetReversSquare(engine::Vec2 firstPos, engine::Vec2 endPos, int num) {
    mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr || num < 0 || num >= kLines) return;
    auto& entry = controller->reverseMesh[static_cast<std::size_t>(num)];
    // Cleared first, so a line without a free cell leaves no cell from an earlier aim behind.
    entry.reset();
    for (const engine::RaycastHit2D& hit : engine().physics().LinecastAll(firstPos, endPos, kMeshMask)) {
        if (hit.collider == nullptr) continue;
        Square* cell = hit.collider->gameObject().GetComponent<Square>();
        if (cell != nullptr && cell->Busy() == nullptr) {
            entry = cell;
            return;
        }
    }
}

// Takes the dots' colour from one texel of the shot's picture, a little up and right of the
// middle. If there is no shot or picture, the last colour stays.
void DrawLine::UpdateColour() {
    const mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr || !controller->lauchingBall) return;
    const engine::SpriteRenderer* picture = controller->lauchingBall->sprite();
    const engine::Sprite* drawn = picture != nullptr ? picture->FindSprite() : nullptr;
    if (drawn == nullptr || drawn->image.empty()) return;
    col = PictureColour(drawn->image, {0.6F, 0.6F});
}

void DrawLine::ShowDot(engine::GameObject& dot, engine::Vec2 at, bool glow) {
    dot.SetActive(true);
    const engine::Vec3 was = dot.transform().position();
    // Only x and y come from the line; the dot keeps its own depth.
    dot.transform().SetPosition({at, was.z});
    if (auto* picture = dot.GetComponent<engine::SpriteRenderer>()) picture->color = col;
    if (auto* point = dot.GetComponent<LinePoint>()) {
        if (point->light) point->light->SetActive(glow);
        point->startPoint = at;
        // Start and next point are equal for now, so the dot has nowhere to march until `chain`
        // gives it the position of the following dot. The last dot of a row stays that way.
        point->nextPoint = at;
        point->Restart();
    }
}

// Lays the dots along both stretches and links each to the next. All dots of the line are hidden
// first, so a line that became shorter leaves none from the longer one.
void DrawLine::GeneratePositionsPoints(const std::array<engine::Vec2, 3>& waypoints_, int num) {
    if (num < 0 || num >= kLines) return;
    const auto n = static_cast<std::size_t>(num);
    UpdateColour();
    HidePoints(num);
    const bool glow = BoostVariables::AimBoost;

    auto chain = [](const engine::Ref<engine::GameObject>& previous, engine::Vec2 at) {
        if (!previous) return;
        if (auto* point = previous->GetComponent<LinePoint>()) point->nextPoint = at;
    };

    const engine::Vec2 first = waypoints_[1] - waypoints_[0];
    const engine::Vec2 firstDir = first.Normalized();
    for (int j = 0; j < kFirstDots; ++j) {
        const engine::Ref<engine::GameObject>& dot = pointers[n][static_cast<std::size_t>(j)];
        if (!dot) continue;
        // Dots stand two thirds of a unit apart. On a stretch of length 2.0, dots 0 to 3 lie at 0,
        // 0.67, 1.33 and 2.0, and dot 4 at 2.67 ends the loop.
        const float d = static_cast<float>(j) / 1.5F;
        // Every dot marches one full step to the next one, so they stay evenly spaced; the spot
        // past the last full step of the segment gets no dot.
        if (d > first.Length()) break;
        const engine::Vec2 at = waypoints_[0] + firstDir * d;
        ShowDot(*dot, at, glow);
        if (j > 0) chain(pointers[n][static_cast<std::size_t>(j - 1)], at);
    }

    const engine::Vec2 second = waypoints_[2] - waypoints_[1];
    const engine::Vec2 secondDir = second.Normalized();
    const int count = GetAimPoints();
    engine::Ref<engine::GameObject> previous;
    // GetAimPoints sets how far the guide shows after the bounce, and kSecondDots keeps the index
    // inside the row.
    for (int j = 0; j < count && j < kSecondDots; ++j) {
        const engine::Ref<engine::GameObject>& dot = pointers2[n][static_cast<std::size_t>(j)];
        const float d = static_cast<float>(j) * 0.5F;
        // Strictly less, so a stretch of no length gets no dot, not even at 0. A length of 1.2
        // gives dots at 0, 0.5 and 1.0.
        if (!dot || !(d < second.Length())) continue;
        const engine::Vec2 at = waypoints_[1] + secondDir * d;
        ShowDot(*dot, at, glow);
        chain(previous, at);
        // Remembers the last dot really placed, so an empty slot does not break the chain.
        previous = dot;
    }
    // Has to come after HidePoints above, which sets the flag to true; left that way, Update could
    // take visible dots for hidden ones.
    pointsHidden = false;
}

void DrawLine::HidePoints(int num) {
    if (num < 0 || num >= kLines) return;
    const auto n = static_cast<std::size_t>(num);
    auto hide = [](const engine::Ref<engine::GameObject>& dot) {
        if (!dot) return;
        if (auto* point = dot->GetComponent<LinePoint>())
            if (point->light) point->light->SetActive(false);
        dot->SetActive(false);
    };
    for (const auto& dot : pointers[n]) hide(dot);
    for (const auto& dot : pointers2[n]) hide(dot);
    pointsHidden = true;
}

}  // namespace bobblimo
