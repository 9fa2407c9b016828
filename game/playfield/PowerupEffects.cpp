/*
 * Plays the power-up effects as coroutines: a blast around a bubble, leaves growing up a column,
 * and a wave along a row. Each gathers its cells, puts effect objects on them and hides the
 * bubbles there, and only afterwards destroys the bubbles and calls back. Other code runs during
 * the waits, so cells, bubbles and effects are held as Refs and tested before use. The blast and
 * the plain row hand their bubbles to the play controller's group destruction, while leaves and
 * water destroy them directly. Early exits for a missing cell or grid still call back, so a
 * waiting caller goes on.
 */
#include "game/playfield/PowerupEffects.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/FieldLayers.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/WaitForDestroyComponent.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/playfield/BeginLeafAnimation.hpp"
#include "game/playfield/PowerupTemplates.hpp"
#include "game/common/SoundBase.hpp"

namespace bobblimo {

namespace {

// World distance that parts the two rings of a blast, itself counted as inner: a cell 0.8 away
// burns in the first pass, one 1.5 away in the second.
constexpr float kInnerRing = 0.9F;

int PictureOrder(const Ball& b) {
    const engine::SpriteRenderer* picture = b.sprite();
    return picture != nullptr ? picture->sortingOrder : 0;
}

void PlayBank(const SoundBase::Clip SoundBase::*clip) {
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->*clip);
}

std::string TemplateOr(const std::string& name, const char* fallback) { return name.empty() ? fallback : name; }

}  // namespace

// The component is made on demand on the play controller's object, after looking for one already
// there. Null means there is neither an instance nor a controller to carry one.
PowerupEffects* PowerupEffects::Of(engine::Engine& /*engine*/) {
    if (PowerupEffects* effects = Instance.get()) return effects;
    mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr) return nullptr;
    if (auto* existing = controller->gameObject().GetComponent<PowerupEffects>()) return existing;
    return &controller->gameObject().AddComponent<PowerupEffects>();
}

void PowerupEffects::Awake() {
    if (!Instance) Instance = this;
}

void PowerupEffects::OnDestroy() {
    // A second component going away must not clear the reference to the one in use.
    if (Instance.get() == this) Instance.reset();
}

void PowerupEffects::DestroyAround(Ball& thisBall, int radius, Callback callback) {
    StartCoroutine(DestroyAroundCor(&thisBall, radius, std::move(callback)));
}

void PowerupEffects::GrowEffectPub(Ball& thisBall, Callback callback) {
    StartCoroutine(GrowEffect(&thisBall, std::move(callback)));
}

// Sets one cell on fire, occupied or empty. A bubble there is only hidden and added to `balls`,
// even if no flame could be created; destroying it is left to the caller, once the whole blast has
// burned.
void PowerupEffects::Ignite(Square& cell, bool mark, std::vector<engine::Ref<Ball>>& balls,
                            std::vector<engine::Ref<engine::GameObject>>& effects) {
    const mainscript* controller = mainscript::Instance.get();
    const std::string flame = TemplateOr(controller != nullptr ? controller->fireEffect : std::string(),
                                         PowerupTemplates::kFireEffect);
    engine::GameObject* effect =
        engine().Instantiate(flame, cell.transform().position(), cell.transform().rotation());
    if (Ball* b = cell.Busy()) {
        b->HideBallAndPrefabs();
        if (mark) WaitForDestroyComponent::Mark(b->gameObject());
        if (effect != nullptr) {
            // Flames are layered relative to the bubble they cover: a picture at order 3 gives
            // particles at 53.
            const int order = PictureOrder(*b) + 50;
            for (engine::ParticleSystem* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
                ps->sortingOrder = order;
        }
        balls.emplace_back(b);
    }
    if (effect != nullptr) effects.emplace_back(effect);
}

engine::Routine PowerupEffects::DestroyAroundCor(engine::Ref<Ball> thisBall, int radius, Callback callback) {
    creatorBall* grid = creatorBall::Instance.get();
    if (!thisBall || !thisBall->square || grid == nullptr) {
        if (callback) callback();
        co_return;
    }
    std::vector<engine::Ref<Square>> cells;
    for (Square* s : grid->GetSquaresAround(*thisBall->square, radius)) cells.emplace_back(s);
    const engine::Vec2 p = thisBall->transform().position().xy();
    // Copied before the first wait, since the bubble may have lost its cell or be gone by the time
    // the rings are walked.
    const engine::Ref<Square> own = thisBall->square;
    std::vector<engine::Ref<Ball>> balls;
    std::vector<engine::Ref<engine::GameObject>> effects;

    for (const auto& cell : cells)
        if (cell && cell == own) Ignite(*cell, true, balls, effects);
    co_await engine::NextFrame{};

    // Inner ring first, then the outer one, cell by cell.
    for (int ring = 0; ring < 2; ++ring) {
        for (const auto& cell : cells) {
            if (!cell || cell == own) continue;
            // Measured from where the bubble stood at the start, not from the centre of its cell.
            const float d = (cell->transform().position().xy() - p).Length();
            const bool inner = d <= kInnerRing && d > 0.0F;
            const bool outer = d > kInnerRing;
            if ((ring == 0 && !inner) || (ring == 1 && !outer)) continue;
            Ignite(*cell, false, balls, effects);
            // Waiting after each cell lets the fire spread outwards instead of flaring up
            // everywhere at once.
            co_await engine::WaitForSeconds{0.0001F};
        }
    }

    co_await engine::WaitForSeconds{0.1F};
    // Three pops 0.1 seconds apart with no wait after the last, so with the pause above the
    // bubbles start to go about 0.3 seconds after the last flame.
    for (int i = 0; i < 3; ++i) {
        PlayBank(&SoundBase::pops);
        if (i < 2) co_await engine::WaitForSeconds{0.1F};
    }

    engine::Routine group = DestroyGroup(std::move(balls), false);
    co_await std::move(group);
    if (callback) {
        for (const auto& effect : effects)
            if (effect) engine().Destroy(*effect);
        callback();
    }
}

// Finishes only when the controller's routine has finished, which is why no callback is passed on.
// Without a controller it ends at once and the bubbles stay.
engine::Routine PowerupEffects::DestroyGroup(std::vector<engine::Ref<Ball>> balls, bool byPower) {
    // The play controller's group destruction: one bubble per physics step, rising scoreCombo.
    mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr) co_return;
    // Named, not a temporary inside co_await: GCC 12 mishandles those.
    engine::Routine group = controller->DestroyCor(std::move(balls), 0.0F, byPower, Callback{});
    co_await std::move(group);
}

engine::Routine PowerupEffects::GrowEffect(engine::Ref<Ball> thisBall, Callback callback) {
    PlayBank(&SoundBase::leaf);
    creatorBall* grid = creatorBall::Instance.get();
    if (!thisBall || !thisBall->square || grid == nullptr) {
        if (callback) callback();
        co_return;
    }
    // Coordinates are column first, then row, and smaller rows lie higher. A bubble in column 4,
    // row 7 starts the leaves at (4, 6) and asks for cells up to (4, 0); an aimed bubble moves the
    // start to its own cell.
    engine::Vec2 origin{static_cast<float>(thisBall->square->col), static_cast<float>(thisBall->square->row - 1)};
    if (const mainscript* controller = mainscript::Instance.get())
        if (const Ball* aimed = controller->BallOnLine[0].get(); aimed != nullptr && aimed->square)
            origin = {static_cast<float>(aimed->square->col), static_cast<float>(aimed->square->row)};
    std::vector<engine::Ref<Square>> cells;
    for (Square* s : grid->GetSquares({origin.x, origin.y - 6.0F}, origin, true)) cells.emplace_back(s);
    // Read before the bubble is destroyed below, as the leaves are created after that.
    const std::string leaf = TemplateOr(thisBall->LeafEffect, PowerupTemplates::kLeafEffect);

    thisBall->HideBallAndPrefabs();
    thisBall->destroy(false, {}, {});

    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<Square>>> effects;
    for (const auto& cell : cells) {
        if (!cell) continue;
        engine::GameObject* effect = engine().Instantiate(leaf, cell->transform().position());
        if (effect == nullptr) continue;
        effect->transform().SetParent(&cell->transform(), true);
        if (Ball* b = cell->Busy()) {
            WaitForDestroyComponent::Mark(b->gameObject());
            if (auto* picture = effect->GetComponent<engine::SpriteRenderer>()) picture->sortingOrder = PictureOrder(*b) + 20;
        }
        effects.emplace_back(effect, cell);
        if (auto* animation = effect->GetComponent<BeginLeafAnimation>()) {
            // Shared ownership, because the animation keeps its handler and may call it after this
            // coroutine has ended.
            auto done = std::make_shared<bool>(false);
            animation->OnFinished([done] { *done = true; });
            // The leaf object can disappear before its animation reports the end; without this
            // second condition the wait would never finish.
            const engine::Ref<engine::GameObject> alive = effect;
            while (!*done && alive) co_await engine::NextFrame{};
        }
        // Looked up again after the wait, since the cell may hold another bubble by now or none.
        if (cell)
            if (Ball* b = cell->Busy()) b->HideBallAndPrefabs();
        co_await engine::WaitForFixedUpdate{};
    }

    // Runs over the cells that received a leaf, in the order the leaves grew, so a cell whose leaf
    // could not be created keeps its bubble.
    for (const auto& [effect, cell] : effects) {
        if (cell)
            if (Ball* b = cell->Busy()) b->destroy(false, {}, {});
        if (effect) engine().Destroy(*effect);
        co_await engine::WaitForSeconds{0.05F};
    }
    if (callback) callback();
}

// The start bubble comes first, followed by those a level line touches within 10 units to either
// side: from x = 1.5 it runs from -8.5 to 11.5. The line also meets the start bubble's own
// collider, so the duplicate test is needed to list it once.
std::vector<Ball*> PowerupEffects::GetLine(Ball* ball) const {
    std::vector<Ball*> line;
    if (ball == nullptr) return line;
    line.push_back(ball);
    const engine::Vec2 p = ball->transform().position().xy();
    engine::PhysicsWorld& physics = engine().physics();
    for (const engine::RaycastHit2D& hit :
         physics.LinecastAll({p.x - 10.0F, p.y}, {p.x + 10.0F, p.y}, FieldLayers::Mask(FieldLayers::kBall))) {
        Ball* b = hit.collider != nullptr ? hit.collider->gameObject().GetComponent<Ball>() : nullptr;
        if (b != nullptr && std::find(line.begin(), line.end(), b) == line.end()) line.push_back(b);
    }
    return line;
}

// Gathers the row in two ways: the plain version destroys the bubbles the line touched, the water
// version walks the cells, including empty ones. For a bubble in column 3 the cells asked for span
// columns -7 to 13.
void PowerupEffects::DestroyLine(Ball* ball, bool waterEffect, Callback callback) {
    creatorBall* grid = creatorBall::Instance.get();
    if (ball == nullptr || grid == nullptr || !ball->square) {
        if (callback) callback();
        return;
    }
    std::vector<engine::Ref<Ball>> line;
    for (Ball* b : GetLine(ball)) line.emplace_back(b);
    const auto row = static_cast<float>(ball->square->row);
    const auto col = static_cast<float>(ball->square->col);
    std::vector<engine::Ref<Square>> cells;
    for (Square* s : grid->GetSquares({col - 10.0F, row}, {col + 10.0F, row}, true)) cells.emplace_back(s);
    if (waterEffect) {
        StartCoroutine(WaterEffectCor(ball, std::move(cells), std::move(callback)));
        return;
    }
    if (mainscript* controller = mainscript::Instance.get()) controller->SetComboCount(controller->ComboCount() + 1);
    StartCoroutine(LineCor(std::move(line), std::move(callback)));
}

engine::Routine PowerupEffects::LineCor(std::vector<engine::Ref<Ball>> line, Callback callback) {
    engine::Routine group = DestroyGroup(std::move(line), false);
    co_await std::move(group);
    if (callback) callback();
}

engine::Routine PowerupEffects::WaterEffectCor(engine::Ref<Ball> ball, std::vector<engine::Ref<Square>> cells,
                                               Callback callback) {
    // Taken before the latest shot is destroyed below, because the wave may start from that very
    // bubble.
    const engine::Vec2 from = ball ? ball->transform().position().xy() : engine::Vec2{};
    // The sort below dereferences the cells without a test, so dead references have to go first.
    cells.erase(std::remove_if(cells.begin(), cells.end(), [](const auto& c) { return !c; }), cells.end());
    // Set for the whole row up front, before the wave destroys any of it.
    for (const auto& cell : cells)
        if (Ball* b = cell->Busy()) b->disableBasicExplosion = true;
    // Nearest first makes the wave run out to both sides; being stable, the sort keeps cells at
    // equal distance in the order they came.
    std::stable_sort(cells.begin(), cells.end(), [from](const auto& a, const auto& b) {
        return (a->transform().position().xy() - from).Length() < (b->transform().position().xy() - from).Length();
    });

    if (const mainscript* controller = mainscript::Instance.get())
        if (Ball* shot = controller->latestLaunchedBall.get()) shot->destroy(false, {}, {});

    // The start bubble may have gone with the shot, in which case the default template is used.
    const std::string water =
        TemplateOr(ball ? ball->waterEffect : std::string(), PowerupTemplates::kWaterEffect);
    std::vector<engine::Ref<engine::GameObject>> effects;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& cell = cells[i];
        if (!cell) continue;
        if (engine::GameObject* effect = engine().Instantiate(water, cell->transform().position())) {
            WaitForDestroyComponent::Mark(*effect);
            effect->transform().SetParent(&cell->transform(), true);
            if (Ball* b = cell->Busy()) {
                if (auto* picture = effect->GetComponent<engine::SpriteRenderer>())
                    picture->sortingOrder = PictureOrder(*b) + 20;
                b->HideBallAndPrefabs();
            }
            effects.emplace_back(effect);
        }
        // Pauses after the indices 0, 2, 4 and so on: the start cell appears alone, then 1 and 2
        // together, then 3 and 4. With evenly spaced cells on both sides each pair is one step
        // left and one step right.
        if (i % 2 == 0) co_await engine::WaitForSeconds{0.02F};
    }

    PlayBank(&SoundBase::wave);

    // A second walk in the same order, so bubbles burst outwards only after the water has covered
    // the row. Occupants are looked up afresh because they may have changed during the waits.
    for (const auto& cell : cells) {
        if (!cell) continue;
        if (Ball* b = cell->Busy()) {
            WaitForDestroyComponent::Mark(b->gameObject());
            b->destroy(true, {Powerups::WATER}, {});
        }
        co_await engine::WaitForSeconds{0.01F};
    }

    // The water stays until the last bubble has been dealt with, and the callback follows its
    // removal.
    for (const auto& effect : effects)
        if (effect) engine().Destroy(*effect);
    if (callback) callback();
}

}  // namespace bobblimo
