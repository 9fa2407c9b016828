// A bubble's kind: its look, its decorations, breakables and lights, its destruction and power-ups.
#include "game/playfield/Ball.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/playfield/GoalProgress.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/FieldLayers.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/WaitForDestroyComponent.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/playfield/ColorBoost.hpp"
#include "game/playfield/PowerUp.hpp"
#include "game/common/LevelEditorBase.hpp"

namespace bobblimo {

namespace {

constexpr int kLauncherLayer = FieldLayers::kNewBall;
constexpr int kBallMask = FieldLayers::Mask(FieldLayers::kBall);

// Takes off the marker component alone; the bubble itself stays, as one that is kept or opened
// must.
void RemoveMarker(engine::Engine& e, engine::GameObject& obj) {
    if (auto* marker = obj.GetComponent<WaitForDestroyComponent>()) e.Destroy(*marker);
}

// The game blocker waits for every bubble of a pop to go; one that goes, or stays on as what it
// opened into, is no longer waited for.
void LeaveBlocker(const Ball& ball) {
    if (mainscript* controller = mainscript::Instance.get()) {
        auto& list = controller->destroyingBalls;
        // Matches by address, so only this bubble's entries go and the rest keep their order.
        list.erase(std::remove_if(list.begin(), list.end(), [&ball](const auto& b) { return b.get() == &ball; }),
                   list.end());
    }
}

}  // namespace

engine::SpriteRenderer* Ball::sprite() const { return gameObject().GetComponent<engine::SpriteRenderer>(); }

void Ball::Start() {
    characterAnim = engine().Find("Character");
    meshPos = {-1000.0F, -1000.0F, -10.0F};
    dropTarget = transform().position();
    Meshes = engine().Find("-Ball");
    // Without a controller the three borders keep the zeros they start with.
    if (const mainscript* controller = mainscript::Instance.get()) {
        bottomBorder = controller->bottomBorder;
        leftBorder = controller->leftBorder;
        rightBorder = controller->rightBorder;
    }
    rb = gameObject().GetComponent<engine::Rigidbody2D>();
}

// The order of steps matters: the effect is made while itemKind_ still holds the old kind, the
// decoration is added from the new one, and SetDestroyed comes last because it looks at the
// decoration list.
void Ball::SetItemKind(const ItemKind* kind) {
    if (kind == nullptr) return;
    SetOnDestroyEffectPrefab();
    engine::SpriteRenderer* picture = sprite();
    if (picture != nullptr) {
        picture->sprite = kind->sprite;
        // A kind with a decoration is left alone here: AddPrefab hides the picture for Replace,
        // and SetDestroyed shows it for the other placements.
        if (!picture->enabled() && kind->prefab.empty()) picture->SetEnabled(true);
    }
    itemKind_ = *kind;
    // One idle loop per bubble: the flag stays set until the loop ends, so taking on a creature
    // kind twice does not start a second one.
    if (itemKind_.itemType == ItemTypes::Cub && !cubIdleRunning_ && gameObject().activeInHierarchy())
        StartCoroutine(Cub_idle());
    AddPrefab();
    SetDestroyed(false);
}

// A launcher bubble leaves through the early return, so copying dropingDown is the only step both
// sorts share; isTarget and the box are set for field bubbles alone.
void Ball::SetupBall(bool newball, int row, const ItemKind* kind) {
    if (const mainscript* controller = mainscript::Instance.get()) dropingDown = controller->dropingDown;
    if (newball) {
        gameObject().SetLayer(kLauncherLayer);
        SetEnabled(true);
        if (engine::Camera* camera = engine::Camera::main(engine())) transform().SetParent(&camera->transform(), true);
        engine::Rigidbody2D* body = gameObject().GetComponent<engine::Rigidbody2D>();
        // A body already on the object is reused; one is added only when there is none.
        if (body == nullptr) body = &gameObject().AddComponent<engine::Rigidbody2D>();
        body->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
        body->SetGravityScale(0.0F);
        rb = body;
        if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(false);
        return;
    }
    SetEnabled(false);
    const bool cub = kind != nullptr && kind->itemType == ItemTypes::Cub;
    // With the Top target a bubble in row 0 counts and one in row 1 does not; a Cub counts in any
    // row and under any target type.
    isTarget = (LevelData::GetTarget() == TargetType::Top && row == 0) || cub;
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) {
        box->SetOffset({0.0F, 0.0F});
        box->SetSize({FieldGeometry::kBubbleBox, FieldGeometry::kBubbleBox});
    }
}

void Ball::SetDestroyed(bool value) {
    auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
    engine::SpriteRenderer* picture = sprite();
    if (value) {
        if (box != nullptr) box->SetEnabled(false);
        if (picture != nullptr) picture->SetEnabled(false);
        DestroyPrefabs();
    } else {
        if (box != nullptr) box->SetEnabled(true);
        // With no decoration in the list the picture stays as it is; SetItemKind has already
        // switched it on for such a kind.
        if (!prefabList.empty() && itemKind_.applyingPrefab != ApplyingPrefabTypes::Replace && picture != nullptr)
            picture->SetEnabled(true);
    }
    destroyed_ = value;
}

void Ball::SetOnDestroyEffectPrefab() {
    if (itemKind_.onDestroyEffect.empty()) return;
    engine().Instantiate(itemKind_.onDestroyEffect, transform().position(), transform().rotation());
}

void Ball::AddPrefab() {
    if (itemKind_.prefab.empty() || IsPrefabExist(itemKind_.prefab)) return;
    engine::GameObject* decoration = engine().Instantiate(itemKind_.prefab);
    if (decoration == nullptr) return;
    // IsPrefabExist compares object names with the kind's prefab name, so the copy must carry
    // exactly that name or the next call would attach a second one.
    decoration->SetName(itemKind_.prefab);
    prefabList.emplace_back(decoration);
    decoration->transform().SetParent(&transform(), false);
    decoration->transform().SetLocalPosition({0.0F, 0.0F, 0.0F});
    decoration->transform().SetLocalScale({1.0F, 1.0F, 1.0F});
    engine::SpriteRenderer* picture = sprite();
    auto* decorationPicture = decoration->GetComponent<engine::SpriteRenderer>();
    switch (itemKind_.applyingPrefab) {
        case ApplyingPrefabTypes::Replace:
            if (picture != nullptr) picture->SetEnabled(false);
            break;
        case ApplyingPrefabTypes::Apply:
        case ApplyingPrefabTypes::Behind:
            if (picture != nullptr && decorationPicture != nullptr) {
                // For a bubble drawn at order 5, Apply puts the decoration at 25 and Behind puts
                // it at -15, both in the bubble's own sorting layer.
                const int by = itemKind_.applyingPrefab == ApplyingPrefabTypes::Apply ? 20 : -20;
                decorationPicture->sortingLayerName = picture->sortingLayerName;
                decorationPicture->sortingOrder = picture->sortingOrder + by;
            }
            break;
    }
}

bool Ball::IsPrefabExist(const std::string& prefabName) const {
    return std::any_of(prefabList.begin(), prefabList.end(),
                       [&prefabName](const auto& p) { return p && p->name() == prefabName; });
}

void Ball::DestroyPrefabs() {
    for (const auto& p : prefabList)
        if (p) engine().Destroy(*p);
    // Once the list is empty IsPrefabExist finds nothing, so AddPrefab can attach the same
    // decoration again.
    prefabList.clear();
}

// Reaches the decoration and its direct children, no deeper: with the bubble at order 3 they all
// go to 23. A bubble without a picture counts as order 0.
void Ball::SetOrderPrefabs() {
    const engine::SpriteRenderer* picture = sprite();
    const int order = picture != nullptr ? picture->sortingOrder : 0;
    for (const auto& p : prefabList) {
        if (!p) continue;
        if (auto* s = p->GetComponent<engine::SpriteRenderer>()) s->sortingOrder = order + 20;
        for (engine::Transform* child : p->transform().children())
            if (auto* s = child->gameObject().GetComponent<engine::SpriteRenderer>()) s->sortingOrder = order + 20;
    }
}

void Ball::HideBallAndPrefabs() {
    for (engine::SpriteRenderer* s : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        s->SetEnabled(false);
}

void Ball::CheckNearBreakable() {
    const engine::Vec3 own = transform().position();
    std::vector<Ball*> opened;
    // The search finds colliders that reach into the circle, so a bubble whose centre lies farther
    // off can turn up; the distance check below drops it. The list of opened bubbles keeps one
    // with several colliders from being opened twice, which could skip a stage when its successor
    // is breakable too.
    for (engine::Collider2D* hit : engine().physics().OverlapCircleAll(own.xy(), FieldGeometry::kMatchReach, kBallMask)) {
        Ball* other = hit->gameObject().GetComponent<Ball>();
        if (other == nullptr || std::find(opened.begin(), opened.end(), other) != opened.end()) continue;
        if (other->itemKind().itemType != ItemTypes::Breakable) continue;
        if ((other->transform().position() - own).Length() > FieldGeometry::kMatchReach) continue;
        opened.push_back(other);
        other->OpenBreakableBall();
    }
    // A colour-boosted bubble removes itself last, after its neighbours have been opened.
    if (colorBoost) destroy(false, {}, {});
}

void Ball::OpenBreakableBall() {
    if (!IsAlive() || gameObject().destroyPending()) return;
    // With no successor left the bubble is popped. KeptByAPop needs a count of at least 1, so
    // destroy does not come back here for this bubble and the two cannot call each other in a
    // circle.
    if (itemKind_.appearBallAfterDestroyNum <= 0) {
        destroy(false, {}, {});
        return;
    }
    const LevelEditorBase* settings = LevelEditorBase::THIS;
    const ItemKind* next = settings != nullptr ? itemKind_.GetNextBallAfterDestroy(settings->items) : nullptr;
    if (next != nullptr) {
        // A random successor is only a placeholder: the old decorations go and ColorManager picks
        // the actual colour, so SetItemKind is not called from here.
        if (next->color == ItemColor::random) {
            DestroyPrefabs();
            if (auto* changer = gameObject().GetComponent<ColorManager>()) changer->ChangeRandomColor();
        } else {
            SetItemKind(next);
        }
    }
    // The bubble stays on the field, so it must not go on carrying the marker, even when no
    // successor was found.
    RemoveMarker(engine(), gameObject());
}

void Ball::FindLight(engine::GameObject* activatedByBall) {
    std::vector<engine::Collider2D*> hits =
        engine().physics().OverlapCircleAll(transform().position().xy(), FieldGeometry::kNeighbourSearch, kBallMask);
    // Only the first 10 colliders found are looked at; lights and clouds beyond them are left out
    // of this call.
    if (hits.size() > 10) hits.resize(10);
    for (engine::Collider2D* hit : hits) {
        engine::GameObject& obj = hit->gameObject();
        if (obj.destroyPending()) continue;
        if (obj.CompareTag("light")) {
            if (mainscript* controller = mainscript::Instance.get()) {
                controller->DestroySingle(obj, 0.0F);
                // The bubble that set off the light goes with it; a null argument means the light
                // goes alone.
                if (activatedByBall != nullptr) controller->DestroySingle(*activatedByBall, 0.0F);
            }
        } else if (obj.CompareTag("cloud")) {
            // The cloud clears: what is left is an ordinary bubble of a level colour.
            if (auto* changer = obj.GetComponent<ColorManager>()) changer->ChangeRandomColor();
            // With the new tag a later search no longer takes it for a cloud, so its colour is not
            // drawn again.
            obj.SetTag("Ball");
        }
    }
}

void Ball::SetupCollider() {
    const Square* cell = square.get();
    auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
    if (cell == nullptr || box == nullptr) return;
    // In the last column of an unshifted row the box runs from -0.3 to 0.7 around the centre,
    // towards the right wall; in the first column of a shifted row it runs from -0.7 to 0.3,
    // towards the left. The height is kept, and other cells are not touched.
    if (cell->col >= FieldGeometry::kColumns - 1 && cell->offset == 0.0F) {
        box->SetOffset({0.2F, 0.0F});
        box->SetSize({1.0F, box->size().y});
    } else if (cell->col == 0 && cell->offset > 0.0F) {
        box->SetOffset({-0.2F, 0.0F});
        box->SetSize({1.0F, box->size().y});
    }
}

// The tests run in order and the first that fits wins: a YELLOW bubble with FIRE power gets 254,
// 205, 36 and never reaches the orange line. Kinds that fit none get plain red.
engine::Color Ball::GetScoreColor() const {
    const ItemKind& k = itemKind_;
    auto rgb = [](int r, int g, int b) {
        return engine::Color{static_cast<float>(r) / 255.0F, static_cast<float>(g) / 255.0F,
                             static_cast<float>(b) / 255.0F, 1.0F};
    };
    if (k.color == ItemColor::RED || k.itemType == ItemTypes::Extra) return rgb(255, 61, 130);
    if (k.color == ItemColor::YELLOW || k.powerUp == Powerups::TRIPLE) return rgb(254, 205, 36);
    if (k.color == ItemColor::GREEN || k.powerUp == Powerups::GROW) return rgb(25, 201, 27);
    if (k.color == ItemColor::BLUE || k.powerUp == Powerups::WATER || k.itemType == ItemTypes::Breakable)
        return rgb(41, 178, 255);
    if (k.color == ItemColor::VIOLET) return rgb(193, 58, 196);
    if (k.color == ItemColor::ORANGE || k.powerUp == Powerups::FIRE) return rgb(255, 90, 4);
    return rgb(255, 0, 0);
}

engine::Routine Ball::Cub_idle() {
    cubIdleRunning_ = true;
    for (;;) {
        co_await engine::WaitForSeconds{static_cast<float>(engine().random().Range(10, 30))};
        // The flag is read only after a wait, so the loop may outlast the destruction by up to one
        // wait. A bubble that is brought back within that time keeps its old loop.
        if (destroyed_) break;
        PlayAnimation("animal_idle");
    }
    cubIdleRunning_ = false;
}

void Ball::connectNearBalls() {
    // The empty function means that no bubble is to be treated as gone.
    nearBalls = NeighboursOf(engine(), *this, {});
    countNEarBalls = static_cast<int>(nearBalls.size());
}

}  // namespace bobblimo

namespace bobblimo {

// A kept bubble runs the callback and returns with destroyStarted still false, so a later pop can
// reach it again. Otherwise the bubble is hidden first, then scored, then its power runs, and the
// object is removed at the end. A call made after destruction has started returns without running
// its callback.
void Ball::destroy(bool destroyAnyway, const std::vector<Powerups>& disablePower,
                   const std::function<void()>& callback) {
    auto call = [&callback] {
        if (callback) callback();
    };
    if (destroyStarted) return;
    if (!destroyAnyway && KeptByAPop()) {
        if (itemKind_.color == ItemColor::Unbreakable) {
            RemoveMarker(engine(), gameObject());
            if (auto* picture = sprite()) picture->SetEnabled(true);
        } else {
            destroyed_ = false;
            OpenBreakableBall();
            LeaveBlocker(*this);  // else the last move's turn would wait for it for ever
        }
        call();
        return;
    }
    // Set before any effect or power runs, since those may lead back to this bubble; the guard at
    // the top then stops a second score and a second removal.
    destroyStarted = true;
    SetDestroyed(true);
    if (LevelData::GetTarget() == TargetType::RescuePets && isTarget) {
        // SetDestroyed has just hidden the picture, but the creature must be seen on its flight.
        // This path returns before the event, the burst and the score below.
        if (auto* picture = sprite()) picture->SetEnabled(true);
        call();
        GoalProgress::FlyToTarget(*this);  // the flight removes the bubble when it arrives
        return;
    }
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    // A prefix test that minds case: "ball12" moves to layer 0, "Ball12" does not.
    if (gameObject().name().rfind("ball", 0) == 0) gameObject().SetLayer(0);
    OnDestroy.Raise(itemKind_.color);
    if (!disableBasicExplosion) ExplEffect();
    if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(false);
    LeaveBlocker(*this);
    // A breakable bubble with successors gets this far only through destroyAnyway; when it is
    // falling, its effect is left out.
    if (!(falling && itemKind_.itemType == ItemTypes::Breakable && itemKind_.appearBallAfterDestroyNum > 0))
        SetOnDestroyEffectPrefab();
    if (LevelData::GetTarget() == TargetType::Top && isTarget)
        engine().Instantiate("Prefabs/TargetStar", transform().position());
    // A combo of 3 on a kind worth 10 adds 30; scoreCombo starts at 1, which gives the plain
    // score.
    PopupScore(scoreCombo * itemKind_.score, transform().position());

    // A power named by the caller is not run: the callback comes at once and the bubble goes
    // straight away.
    if (std::find(disablePower.begin(), disablePower.end(), powerUp) != disablePower.end()) {
        call();
        engine().Destroy(gameObject());
        return;
    }
    // The power may finish after this function has returned and the bubble may be gone by then, so
    // the lambda holds a handle to check and its own copy of the callback. The caller's callback
    // runs even when the bubble no longer exists.
    engine::Ref<Ball> self = this;
    ExecutePowerup([self, callback] {
        if (callback) callback();
        if (!self) return;
        // A power-up that went off may have left a new group behind it.
        if (self->powerUp != Powerups::NONE) self->DestroyMatchColors();
        self->engine().Destroy(self->gameObject());
    });
}

void Ball::ExecutePowerup(const std::function<void()>& callback) { PowerUp::ExecutePowerup(*this, callback); }

void Ball::SetPower(Powerups value) { PowerUp::SetPower(*this, value); }

void Ball::ExecutPowerupsAround(const std::function<void()>& callback) { PowerUp::ExecutPowerupsAround(*this, callback); }

void Ball::SetBoost(BoostType t) {
    // Without pictures of its own the bubble passes a list holding just the default one, so the
    // list handed on is not empty.
    ColorBoost::SetBoost(*this, t, boosts.empty() ? std::vector<std::string>{ColorBoost::kDefaultPicture} : boosts);
}

void Ball::PopupScore(int value, engine::Vec3 pos) {
    // The number shows only where the settings ask for it; the score counts either way.
    const LevelEditorBase* settings = LevelEditorBase::THIS;
    mainscript* controller = mainscript::Instance.get();
    // A missing controller or missing settings count as popups switched off, so the points are
    // still added.
    if (settings == nullptr || !settings->showPopupScores || controller == nullptr) {
        mainscript::score += value;
        return;
    }
    controller->PopupScore(value, pos, GetScoreColor());
}

void Ball::ExplEffect() {
    const engine::Vec3 p = transform().position();
    // A bubble at z 0 gets its burst at z -20.
    engine().Instantiate("Particles/BubbleExplosion", {p.x, p.y, p.z - 20.0F});
}

}  // namespace bobblimo
