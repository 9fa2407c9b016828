#include "app/sim/LandingMemo.hpp"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/FieldBubbles.hpp"
#include "game/playfield/FieldLayers.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/mainscript.hpp"

namespace bobblimo::sim {

namespace {

// The tags a landing's searches read: the colour match walks "Ball", the fall sweep the field's
// three, and a Round field hangs from "centerball".
constexpr std::array<std::string_view, 4> kTags{FieldBubbles::kTags[0], FieldBubbles::kTags[1],
                                                FieldBubbles::kTags[2], "centerball"};
static_assert(kTags[0] == "Ball");
constexpr int kBallTag = 1;

}  // namespace

LandingMemo::LandingMemo() {
    for (std::size_t i = 0; i < kTags.size(); ++i) tagHashes_[i] = engine::GameObject::HashTag(kTags[i]);
    scan_.found = [this](const Ball& ball) -> const std::vector<engine::Ref<Ball>>& { return FoundAround(ball); };
}

const std::vector<engine::Ref<Ball>>& LandingMemo::FoundAround(const Ball& ball) {
    // Off the settled layer a bubble may move while the answers stand; the sweep only skips it.
    if (ball.gameObject().layer() != FieldLayers::kBall) {
        foundAside_ = Ball::FoundAround(ball.engine(), ball);
        return foundAside_;
    }
    auto it = found_.find(&ball);
    if (it == found_.end()) it = found_.emplace(&ball, Ball::FoundAround(ball.engine(), ball)).first;
    return it->second;
}

bool LandingMemo::Entry::Aside() const { return layer != FieldLayers::kBall && (!bubble || enabled || falling); }

inline int LandingMemo::TagOf(const engine::GameObject& object) const {
    for (std::size_t i = 0; i < kTags.size(); ++i)
        if (object.CompareTag(kTags[i], tagHashes_[i])) return static_cast<int>(i) + 1;
    return 0;
}

LandingMemo::Collider LandingMemo::ShapeOf(const engine::Collider2D* c) {
    if (c == nullptr) return {};
    const engine::Collider2D::Shape shape = c->shape();
    return {c->isActiveAndEnabled() && c->inSimulation(), shape.circle, shape.size, c->offset()};
}

LandingMemo::Entry LandingMemo::EntryOf(engine::GameObject& object, int tag) {
    Entry e;
    e.object = &object;
    e.ballPart = object.GetComponent<Ball>();
    e.boxPart = object.GetComponent<engine::BoxCollider2D>();
    e.roundPart = object.GetComponent<engine::CircleCollider2D>();
    e.tag = tag;
    Read(e);
    return e;
}

LandingMemo::Entry LandingMemo::EntryLike(const Entry& old) {
    Entry e;
    e.object = old.object;
    e.ballPart = old.ballPart;
    e.boxPart = old.boxPart;
    e.roundPart = old.roundPart;
    e.tag = old.tag;
    Read(e);
    return e;
}

void LandingMemo::Read(Entry& e) {
    const engine::GameObject& object = *e.object;
    e.layer = object.layer();
    e.active = object.activeInHierarchy();
    e.pending = object.destroyPending();
    if (const Ball* b = e.ballPart) {
        e.bubble = true;
        e.colour = b->itemKind().color;
        e.matchable = b->itemKind().IsMatchable();
        e.kept = b->KeptByAPop();
        e.falling = b->falling;
        e.enabled = b->enabled();
    }
    e.box = ShapeOf(e.boxPart);
    e.round = ShapeOf(e.roundPart);
}

bool LandingMemo::StillAs(const Entry& e) {
    // Read(e) compared field by field as it goes: most entries of most aims are unchanged.
    const engine::GameObject& object = *e.object;
    if (object.layer() != e.layer || object.activeInHierarchy() != e.active || object.destroyPending() != e.pending)
        return false;
    if (const Ball* b = e.ballPart) {
        const ItemKind& kind = b->itemKind();
        if (kind.color != e.colour || kind.IsMatchable() != e.matchable || b->KeptByAPop() != e.kept ||
            b->falling != e.falling || b->enabled() != e.enabled)
            return false;
    }
    return ShapeOf(e.boxPart) == e.box && ShapeOf(e.roundPart) == e.round;
}

bool LandingMemo::Record(const engine::Engine& engine, std::vector<Entry>& out) const {
    // Compared with the record as it goes, so an unchanged field is read without building a copy.
    std::size_t same = 0;
    bool differs = false;
    auto note = [&](const Entry& e) {
        if (!differs) {
            if (same < field_.size() && field_[same] == e) {
                ++same;
                return;
            }
            differs = true;
            out.assign(field_.begin(), field_.begin() + static_cast<std::ptrdiff_t>(same));
        }
        out.push_back(e);
    };
    if (engine.objectChanges() == objectsStamp_) {
        // No object made, freed, retagged or moved to another layer: the recorded ones are still
        // exactly the objects to look at, in the same order, each with the same tag; with no
        // component added or taken off either, each with the same parts.
        const bool sameParts = engine.componentChanges() == partsStamp_;
        for (const Entry& e : field_) {
            if (sameParts && !differs && StillAs(e)) {
                ++same;  // what note(EntryLike(e)) would find: e itself is the next recorded entry
                continue;
            }
            note(sameParts ? EntryLike(e) : EntryOf(*e.object, e.tag));
        }
    } else {
        for (const auto& owned : engine.objects()) {
            engine::GameObject& object = *owned;
            const int tag = TagOf(object);
            if (tag != 0 || object.layer() == FieldLayers::kBall) note(EntryOf(object, tag));
        }
    }
    if (!differs && same == field_.size()) return false;
    if (!differs) out.assign(field_.begin(), field_.begin() + static_cast<std::ptrdiff_t>(same));
    return true;
}

bool LandingMemo::Moved(const engine::GameObject& object) const { return object.transform().ChangedSince(stamp_); }

bool LandingMemo::Touched(const Square& cell) const {
    const engine::Vec2 at = cell.transform().position().xy();
    return std::any_of(field_.begin(), field_.end(), [&](const Entry& e) {
        return e.Aside() && e.tag == kBallTag && e.bubble &&
               engine::Vec2::Distance(e.object->transform().position().xy(), at) <= FieldGeometry::kTouchDistance;
    });
}

void LandingMemo::Refresh(const creatorBall& grid, const Square& cell) {
    const engine::Engine& engine = grid.engine();
    const mainscript* controller = mainscript::Instance.get();
    const engine::GameObject* border = controller != nullptr ? controller->TopBorder.get() : nullptr;
    std::vector<Entry> now;
    const bool changed = Record(engine, now);
    if (changed) field_ = std::move(now);
    objectsStamp_ = engine.objectChanges();
    partsStamp_ = engine.componentChanges();
    // Equal records hold the same live objects, so the old entries may be read.
    const bool same = !changed && border == border_ && (border == nullptr || !Moved(*border)) &&
                      !Moved(cell.gameObject()) &&
                      std::none_of(field_.begin(), field_.end(), [&](const Entry& e) { return !e.Aside() && Moved(*e.object); });
    if (same) return;
    border_ = border;
    stamp_ = engine.transformChanges();
    answers_.clear();
    // FieldBubbles::All, read off the record: it holds every object so tagged, in the engine's order.
    scan_.bubbles.clear();
    for (const Entry& e : field_)
        if (e.active && !e.pending && FieldBubbles::Tagged(*e.object))
            scan_.bubbles.push_back(e.object);
    found_.clear();
}

creatorBall::LandingOutcome LandingMemo::Outcome(const creatorBall& grid, const Square& cell, ItemColor colour,
                                                 bool anyColour) {
    Refresh(grid, cell);
    // A bubble aside within reach of the cell makes the answer hang on its pose: asked afresh, not kept.
    if (Touched(cell)) return grid.WhatIfLanded(cell, colour, anyColour, &scan_);
    for (const Answer& a : answers_)
        if (a.cell == &cell && a.colour == colour && a.anyColour == anyColour) return a.outcome;
    const creatorBall::LandingOutcome outcome = grid.WhatIfLanded(cell, colour, anyColour, &scan_);
    answers_.push_back({&cell, colour, anyColour, outcome});
    return outcome;
}

}  // namespace bobblimo::sim
