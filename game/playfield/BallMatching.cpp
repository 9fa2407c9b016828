// A settled bubble's neighbours: the colour match, the bubbles left hanging and their fall.
#include "game/playfield/Ball.hpp"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/playfield/GoalProgress.hpp"
#include "game/levels/LevelData.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/FieldLayers.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/bouncer.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"

namespace bobblimo {

// Starts the match at this bubble. The sweep for unattached bubbles travels along as a callback,
// which checkNearestColor either runs itself or hands on to destroyBallsArray. The lambda holds
// its own Ref to the controller, because it may run after this method has returned.
void Ball::DestroyMatchColors() {
    engine::Ref<mainscript> controller = mainscript::Instance;
    checkNearestColor([controller] {
        if (controller) controller->StartCoroutine(controller->SeekAndDestroyAloneBall());
    });
    if (controller) controller->checkBall.reset();
}

// Candidates come from the "Ball" tag, so a bubble that StartFall has retagged "Destroy" no longer
// takes part in a match. `anyColour` lifts only the colour test; the kind must still be matchable.
std::vector<engine::GameObject*> Ball::BallsByColour(engine::Engine& e, ItemColor colour, bool anyColour) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* obj : e.FindGameObjectsWithTag("Ball")) {
        const Ball* b = obj->GetComponent<Ball>();
        if (b != nullptr && (anyColour || b->itemKind().color == colour) && b->itemKind().IsMatchable())
            out.push_back(obj);
    }
    return out;
}

std::vector<engine::GameObject*> Ball::FindBallsByColor(ItemColor color) const {
    return BallsByColour(engine(), color, colorBoost);
}

bool Ball::ColorComparision(const Ball& ball, ItemColor color) const {
    return colorBoost || ball.itemKind().color == color;
}

bool Ball::findInArray(const std::vector<engine::Ref<Ball>>& b, const Ball* destObj) {
    return std::any_of(b.begin(), b.end(), [destObj](const engine::Ref<Ball>& e) { return e.get() == destObj; });
}

// Merges without duplicates and keeps the order. The test looks at `b2` as it grows, so a bubble
// named twice in `b` is also added once.
std::vector<engine::Ref<Ball>>& Ball::addFrom(const std::vector<engine::Ref<Ball>>& b,
                                              std::vector<engine::Ref<Ball>>& b2) {
    for (const auto& e : b)
        if (!findInArray(b2, e.get())) b2.push_back(e);
    return b2;
}

// The callback is run here when there is nothing to destroy: the bubble is gone, there is no
// controller, or the group is too small. Otherwise it goes to destroyBallsArray, so no path may
// both call it and pass it on.
void Ball::checkNearestColor(const std::function<void()>& callback) {
    auto call = [&callback] {
        if (callback) callback();
    };
    mainscript* controller = mainscript::Instance.get();
    if (Destroyed() || controller == nullptr) {
        call();
        return;
    }
    // The group starts with this bubble itself, so `size` counts it too.
    const std::vector<engine::Ref<Ball>> group =
        FindColourGroup(engine(), transform().position().xy(), itemKind_.color, colorBoost, this).members;
    const std::size_t size = group.size();
    controller->countOfPreparedToDestroy = static_cast<int>(size);
    // Separate from the minimum test below, which depends on colorBoost: a pair that passes that
    // test still has its combo reset here before it is raised again.
    if (size <= 2) controller->SetComboCount(0);
    if (size >= 6 && controller->perfect) controller->perfect->SetActive(true);
    controller->dropingDown = false;
    if (size < MatchMinimum(colorBoost)) {
        controller->SetComboCount(0);
        call();
        return;
    }
    // Lights and clouds react to the match that touches them, whichever of its bubbles they touch
    // (the shot goes with its group, so none is destroyed on its own here).
    for (const engine::Ref<Ball>& member : std::vector<engine::Ref<Ball>>(group))
        if (member) member->FindLight(nullptr);
    // Raised before destroyBallsArray starts, so code run from there reads a count that already
    // includes this match.
    controller->SetComboCount(controller->ComboCount() + 1);
    controller->destroyBallsArray(group, 0.00001F, false, callback);
}

// Collects the group in two stages: the tagged bubbles within kTouchDistance of `at` form the
// first ring, and each of them then spreads through its own neighbours. `self` may be null, so a
// spot can be asked about without a bubble of its own in the group.
Ball::ColourGroup Ball::FindColourGroup(engine::Engine& e, engine::Vec2 at, ItemColor colour, bool anyColour,
                                        Ball* self) {
    ColourGroup out;
    if (self != nullptr) out.members.emplace_back(self);
    for (engine::GameObject* obj : BallsByColour(e, colour, anyColour)) {
        const float d = engine::Vec2::Distance(obj->transform().position().xy(), at);
        // A distance of exactly 0 is the bubble sitting on `at`, which is `self` when the search
        // starts from a settled bubble.
        if (d > FieldGeometry::kTouchDistance || d == 0.0F) continue;
        // Counted before the duplicate test. If A and B both touch the spot and each other, A's
        // spread already adds B, yet B still makes `touching` 2 while it stands in `members` once.
        ++out.touching;
        Ball* other = obj->GetComponent<Ball>();
        if (findInArray(out.members, other)) continue;
        out.members.emplace_back(other);
        // The spread follows the neighbour's own colour. With `anyColour` the first ring may mix
        // colours, and each of them then draws in bubbles of its own colour only.
        other->checkNextNearestColor(out.members, 0);
    }
    return out;
}

// Depth-first spread in which `b` is both the result and the visited set. A bubble has to be in
// `b` before this is called on it; that keeps it from finding itself and ends the recursion on
// rings of touching bubbles.
void Ball::checkNextNearestColor(std::vector<engine::Ref<Ball>>& b, int counter) {
    const engine::Vec3 own = transform().position();
    const ItemColor colour = itemKind_.color;
    for (engine::Collider2D* hit :
         engine().physics().OverlapCircleAll(own.xy(), FieldGeometry::kMatchReach, FieldLayers::Mask(FieldLayers::kBall))) {
        Ball* other = hit->gameObject().GetComponent<Ball>();
        if (other == nullptr || other->itemKind().color != colour || !other->itemKind().IsMatchable()) continue;
        // The circle search meets colliders by their edges, so a bubble whose centre lies farther
        // off can be among the hits; the centre distance decides.
        if (engine::Vec2::Distance(other->transform().position().xy(), own.xy()) > FieldGeometry::kMatchReach ||
            findInArray(b, other))
            continue;
        b.emplace_back(other);
        other->checkNextNearestColor(b, counter + 1);
    }
}

// Reads the anchors once for a whole walk, so that Holds needs no tag search for each bubble.
// `borderY` is filled only when there is a border, and Holds tests `border` before using it.
Ball::FieldHold Ball::FieldHold::Of(const mainscript& controller, engine::Engine& e) {
    FieldHold hold;
    hold.round = LevelData::GetTarget() == TargetType::Round;
    hold.centreStands = hold.round && e.FindWithTag("centerball") != nullptr;
    hold.border = static_cast<bool>(controller.TopBorder);
    if (hold.border) hold.borderY = controller.TopBorder->transform().position().y;
    return hold;
}

bool Ball::FieldHold::Holds(const Ball& ball, float y) const {
    // A Round field sits well below the top border and turns: it hangs from its centre bubble.
    // Only a Round level that has lost its centre falls back to the top border.
    if (round) {
        if (ball.gameObject().CompareTag("centerball")) return true;
        if (centreStands) return false;
    }
    // With the border at y 5.0, a bubble at 4.6 is 0.4 below it and held, while one at 4.4 is 0.6
    // below and not. A bubble above the border gives a negative difference and is held too.
    return border && borderY - y <= 0.5F;
}

namespace {

constexpr std::size_t kMostNeighbours = 8;

/// The neighbour search around `ball`, in the order found.
std::vector<engine::Collider2D*> NeighbourSearch(engine::Engine& e, const Ball& ball) {
    return e.physics().OverlapCircleAll(ball.transform().position().xy(), FieldGeometry::kNeighbourSearch,
                                        FieldLayers::Mask(FieldLayers::kBall));
}

/// The bubble a hit of the neighbour search stands for, or null (none, or `ball` itself).
Ball* FoundBubble(const engine::Collider2D& hit, const Ball& ball) {
    Ball* other = hit.gameObject().GetComponent<Ball>();
    return other != &ball ? other : nullptr;
}

/// The neighbour rule, for each found bubble in order: not one `gone` names, and at most 8.
template <class B>
void KeepNeighbour(std::vector<engine::Ref<Ball>>& out, B&& other, const std::function<bool(const Ball&)>& gone) {
    // Tested before the limit, so a gone bubble uses up no place: of 9 found with one gone, the
    // other 8 are all kept.
    if (gone && gone(*other)) return;
    if (out.size() < kMostNeighbours) out.emplace_back(std::forward<B>(other));
}

}  // namespace

std::vector<engine::Ref<Ball>> Ball::NeighboursOf(engine::Engine& e, const Ball& ball,
                                                  const std::function<bool(const Ball&)>& gone) {
    // NeighboursAmong(FoundAround(...)) without the list in between.
    const std::vector<engine::Collider2D*> hits = NeighbourSearch(e, ball);
    std::vector<engine::Ref<Ball>> out;
    out.reserve(std::min(hits.size(), kMostNeighbours));
    for (const engine::Collider2D* hit : hits)
        if (Ball* other = FoundBubble(*hit, ball)) KeepNeighbour(out, other, gone);
    return out;
}

// Neither filtered nor capped, so the list can be kept and put to NeighboursAmong later with
// another `gone`.
std::vector<engine::Ref<Ball>> Ball::FoundAround(engine::Engine& e, const Ball& ball) {
    const std::vector<engine::Collider2D*> hits = NeighbourSearch(e, ball);
    std::vector<engine::Ref<Ball>> out;
    out.reserve(hits.size());
    for (const engine::Collider2D* hit : hits)
        if (Ball* other = FoundBubble(*hit, ball)) out.emplace_back(other);
    return out;
}

std::vector<engine::Ref<Ball>> Ball::NeighboursAmong(const std::vector<engine::Ref<Ball>>& found,
                                                     const std::function<bool(const Ball&)>& gone) {
    std::vector<engine::Ref<Ball>> out;
    out.reserve(std::min(found.size(), kMostNeighbours));
    for (const engine::Ref<Ball>& other : found)
        if (other) KeepNeighbour(out, other, gone);
    return out;
}

// True exactly when NeighboursAmong would return `found` unchanged, so a caller can use the list
// as it is instead of copying it. Nine found with one gone gives false, as the result would
// differ; an empty list gives true.
bool Ball::NeighboursAmongKeepsAll(const std::vector<engine::Ref<Ball>>& found,
                                   const std::function<bool(const Ball&)>& gone) {
    if (found.size() > kMostNeighbours) return false;
    return std::all_of(found.begin(), found.end(), [&gone](const engine::Ref<Ball>& other) {
        return other && !(gone && gone(*other));
    });
}

bool Ball::HeldBubbles::Has(const Ball* b) const { return std::binary_search(members.begin(), members.end(), b); }

// `list` keeps the bubbles in the order they were found, while `members` holds the same addresses
// sorted for Has. Inserting at the lower bound keeps that order, so the two must be changed
// together.
void Ball::HeldBubbles::AddFrom(const std::vector<engine::Ref<Ball>>& group) {
    for (const auto& e : group) {
        const Ball* b = e.get();
        const auto at = std::lower_bound(members.begin(), members.end(), b);
        if (at != members.end() && *at == b) continue;
        list.push_back(e);
        members.insert(at, b);
    }
}

// Walks from each candidate towards an anchor and reports the group of every walk that finds none.
// Bubbles proved held are remembered, so later walks can stop at them. `onLoose` should leave its
// bubbles falling or gone for `view`; otherwise the next candidate of the same group is walked and
// reported again.
void Ball::SweepLoose(const mainscript& controller, const std::vector<engine::GameObject*>& candidates,
                      std::vector<engine::Ref<Ball>>& heldList, const FallView& view,
                      const std::function<void(const std::vector<engine::Ref<Ball>>&)>& onLoose) {
    HeldBubbles held{heldList, {}};
    held.members.reserve(candidates.size() + heldList.size());
    for (const auto& e : heldList)
        if (e) held.members.push_back(e.get());
    // Has and AddFrom search by halves and need the addresses in order; the list handed in has no
    // such order.
    std::sort(held.members.begin(), held.members.end());
    std::vector<const Ball*> onPath;
    for (engine::GameObject* obj : candidates) {
        Ball* b = obj != nullptr ? obj->GetComponent<Ball>() : nullptr;
        if (b == nullptr || obj->destroyPending()) continue;
        // These tests only choose where a walk starts. A bubble with more than 6 neighbours, for
        // example, is not a start but can still be crossed by a walk from another.
        if (held.Has(b) || view.gone(*b) || view.neighbours(*b).size() > 6 || b->falling || b->enabled())
            continue;
        std::vector<engine::Ref<Ball>> group;
        onPath.clear();
        // Read for each walk: what goes between walks (falls) may change it.
        Walk walk{group, onPath, FieldHold::Of(controller, b->engine())};
        // False means the walk ran out without an anchor, and `group` then holds every bubble it
        // reached. On true the path has been emptied into `held`.
        if (!b->checkNearestBall(walk, held, view)) onLoose(group);
    }
}

// Depth-first search for something that holds. `path` keeps the bubbles for the result, and
// `members` the same ones as plain pointers for the visited test.
bool Ball::checkNearestBall(Walk& walk, HeldBubbles& held, const FallView& view) {
    const engine::Vec3 own = transform().position();
    if (walk.hold.Holds(*this, own.y) || held.Has(this)) {
        // The whole path is held, dead ends included, since each of its bubbles was reached by
        // touch from another. This bubble is not on the path, so an anchor is not added here; its
        // own walk ends at this same test.
        held.AddFrom(walk.path);
        walk.path.clear();
        walk.members.clear();
        return true;
    }
    // Entered before the neighbours are visited; in a ring of bubbles the walk would otherwise
    // come back here without end.
    walk.path.emplace_back(this);
    walk.members.push_back(this);
    // Walked in place: the sweep changes no neighbour list while it looks (a view's lists live
    // in bubbles or in a node-based map, so one added meanwhile moves none).
    for (const engine::Ref<Ball>& n : view.neighbours(*this)) {
        Ball* next = n.get();
        // StartFall moves a bubble to another layer, so one that has fallen is passed over even if
        // a neighbour list still names it.
        if (next == nullptr || next->gameObject().layer() != FieldLayers::kBall || view.gone(*next)) continue;
        // Being listed as a neighbour does not yet hold a bubble; the centres must lie within
        // kTouchDistance.
        const float d = engine::Vec2::Distance(next->transform().position().xy(), own.xy());
        if (d > FieldGeometry::kTouchDistance || d == 0.0F ||
            std::find(walk.members.begin(), walk.members.end(), next) != walk.members.end())
            continue;
        if (next->checkNearestBall(walk, held, view)) return true;
    }
    return false;
}

// Turns a settled bubble into a free falling body. `falling` is set at the end and tested at the
// start, so a second call changes nothing and gives no second star or pet flight.
void Ball::StartFall() {
    if (falling) return;
    gameObject().SetTag("Destroy");
    SetEnabled(false);
    // The cell is freed only if it still names this bubble; clearing it regardless could wipe out
    // another occupant.
    if (square && square->Busy() == this) square->SetBusy(nullptr);
    if (isTarget && LevelData::GetTarget() == TargetType::Top)
        engine().Instantiate("Prefabs/TargetStar", transform().position());
    if (isTarget && LevelData::GetTarget() == TargetType::RescuePets) GoalProgress::FlyToTarget(*this);
    setTarget = false;
    // Losing the parent also restarts ColorManager's Update on this object, which destroys the
    // bubble once it is at y -16 or lower.
    transform().SetParent(nullptr, true);
    // Takes the bubble out of the kBall mask, so the colour and neighbour searches stop finding
    // it.
    gameObject().SetLayer(FieldLayers::kFalling);
    auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
    if (body == nullptr) body = &gameObject().AddComponent<engine::Rigidbody2D>();
    body->SetEnabled(true);
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(1.0F);
    body->SetFreezeRotation(true);
    rb = body;
    engine::Vec2 v = body->velocity();
    // Added to the present velocity, so the vertical speed stays as it was and only the sideways
    // drift varies.
    v.x += static_cast<float>(engine().random().Range(-2, 2));
    body->SetVelocity(v);
    if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) {
        // A trigger reports overlaps without pushing back; the falling bubble has to collide as a
        // solid.
        circle->SetIsTrigger(false);
        circle->SetRadius(FieldGeometry::kBubbleRadius);
        circle->SetEnabled(true);
    }
    falling = true;
}

void Ball::SplashDestroy() {
    // StartFall switches `setTarget` off, so a bubble that fell leaves newBall2 alone.
    if (setTarget)
        if (mainscript* controller = mainscript::Instance.get()) controller->newBall2.reset();
    engine().Destroy(gameObject());
}

void Ball::changeNearestColor() {
    creatorBall* builder = creatorBall::Instance.get();
    if (builder == nullptr) return;
    // The hits are gathered once before the loop, so the bubbles created inside it are not
    // replaced in turn. This bubble is not left out if its own collider is among them.
    for (engine::Collider2D* hit :
         engine().physics().OverlapCircleAll(transform().position().xy(), FieldGeometry::kNeighbourSearch,
                                            FieldLayers::Mask(FieldLayers::kBall))) {
        engine::GameObject& obj = hit->gameObject();
        // A bubble already due for destruction is passed over, or its place would get a second new
        // one.
        if (obj.GetComponent<Ball>() == nullptr || obj.destroyPending()) continue;
        builder->createBall(obj.transform().position(), ItemColor::random, false, 1, nullptr);
        engine().Destroy(obj);
    }
}

}  // namespace bobblimo
