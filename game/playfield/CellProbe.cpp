/*
 * Answers the circle search for grid cells with a cheap box test in front of the physics. The
 * constructor gathers the cells, grows the bounds of nearby colliders by the search radius and
 * files these boxes in buckets. The caller then goes cell by cell: Begin, Find if the answer is
 * wanted, and Changed after altering an object. A needless yes from MayFind costs one search, but
 * a wrong no would lose a bubble, so doubtful cases count as yes.
 */
#include "game/playfield/CellProbe.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/playfield/Square.hpp"

namespace bobblimo {

namespace {

// Past the search radius: Box2D's polygon skin (0.01) and room for rounding.
constexpr float kSlack = 0.05F;
constexpr float kBucket = 1.0F;

}  // namespace

CellProbe::CellProbe(engine::Engine& engine, float radius, int mask) : engine_(engine), radius_(radius), mask_(mask) {
    const std::vector<engine::GameObject*> tagged = engine_.FindGameObjectsWithTag("Mesh");
    cells_.reserve(tagged.size());
    for (engine::GameObject* cell : tagged)
        if (auto* sq = cell->GetComponent<Square>()) cells_.push_back({sq, cell->transform().position().xy()});
    if (cells_.empty()) return;
    engine::Vec2 lo = cells_.front().position;
    engine::Vec2 hi = lo;
    for (const Cell& c : cells_) {
        lo = {std::min(lo.x, c.position.x), std::min(lo.y, c.position.y)};
        hi = {std::max(hi.x, c.position.x), std::max(hi.y, c.position.y)};
    }
    // The wide search makes the sync the first cell's search would have made.
    const engine::Vec2 centre = (lo + hi) * 0.5F;
    // Half the diagonal reaches the farthest cell, and the radius and 1 more take in what lies
    // just outside. Cells spanning 6 by 8 with a radius of 0.5 give 5 + 0.5 + 1 = 6.5.
    const float wide = (hi - lo).Length() * 0.5F + radius_ + 1.0F;
    engine::PhysicsWorld& physics = engine_.physics();
    for (const engine::Collider2D* c : physics.OverlapCircleAll(centre, wide, mask_)) {
        boxes_.push_back(Reach(*c));
        colliders_.push_back(c);
        Cover(boxes_.back());
    }

    // Must be set before the first BucketX or BucketY call, since both measure from it.
    origin_ = lo;
    // The added 1 gives the outermost cell a column: a width of 6.4 makes 7 columns, 0 to 6.
    columns_ = static_cast<int>((hi.x - lo.x) / kBucket) + 1;
    rows_ = static_cast<int>((hi.y - lo.y) / kBucket) + 1;
    const auto forBuckets = [this](const Box& b, auto&& f) {
        // Clamped to the grid. A box lying wholly beyond one side ends up with its start after its
        // end, and the loops file nothing.
        const int x0 = std::max(BucketX(b.lo.x), 0);
        const int x1 = std::min(BucketX(b.hi.x), columns_ - 1);
        const int y0 = std::max(BucketY(b.lo.y), 0);
        const int y1 = std::min(BucketY(b.hi.y), rows_ - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) f(y * columns_ + x);
    };
    // Counts are stored one place ahead so that the running sum turns them into start positions:
    // counts 2, 0, 3 become 0, 2, 2, 5, and the last bucket owns entries 2 to 4.
    bucketStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    for (const Box& b : boxes_) forBuckets(b, [this](int k) { ++bucketStart_[static_cast<std::size_t>(k) + 1]; });
    for (std::size_t k = 1; k < bucketStart_.size(); ++k) bucketStart_[k] += bucketStart_[k - 1];
    bucketBoxes_.resize(static_cast<std::size_t>(bucketStart_.back()));
    // A moving copy of the starts serves as write positions; bucketStart_ itself must stay intact
    // for MayFind.
    std::vector<int> next(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        forBuckets(boxes_[i], [&](int k) { bucketBoxes_[static_cast<std::size_t>(next[static_cast<std::size_t>(k)]++)] = static_cast<int>(i); });
}

// Rounds toward zero: below the origin that files a box in one bucket too many, never too few.
int CellProbe::BucketX(float x) const { return static_cast<int>((x - origin_.x) / kBucket); }
int CellProbe::BucketY(float y) const { return static_cast<int>((y - origin_.y) / kBucket); }

// Growing the bounds by the radius turns "does the circle touch this collider" into "is the point
// in the box". At the corners the box is too generous, which only costs a search.
CellProbe::Box CellProbe::Reach(const engine::Collider2D& c) const {
    const engine::Bounds2D b = engine_.physics().BoundsOf(c);
    const float grow = radius_ + kSlack;
    return {b.min() - engine::Vec2{grow, grow}, b.max() + engine::Vec2{grow, grow}};
}

void CellProbe::Begin() {
    if (changed_.empty()) return;
    // The sync the next cell's search would have made.
    engine_.physics().SyncTransforms();
    for (const engine::GameObject* o : changed_)
        for (const engine::Collider2D* c : o->GetComponents<engine::Collider2D>()) {
            const Box now = Reach(*c);
            const auto filed = std::find(colliders_.begin(), colliders_.end(), c);
            // `colliders_` and `boxes_` share their index. A box that still lies inside its filed
            // one needs no update; a new collider, or one that outgrew its box, goes to `late_`.
            if (filed == colliders_.end() || !boxes_[static_cast<std::size_t>(filed - colliders_.begin())].Contains(now)) {
                late_.push_back(now);
                Cover(now);
            }
        }
    changed_.clear();
}

// The pointer is kept until the next Begin, so the object has to exist until then.
void CellProbe::Changed(engine::GameObject& object) { changed_.push_back(&object); }

void CellProbe::Cover(const Box& b) {
    // A low corner beyond the high one marks "no box yet"; without this case the first box would
    // be stretched to take in the origin.
    if (all_.lo.x > all_.hi.x) {
        all_ = b;
        return;
    }
    all_.lo = {std::min(all_.lo.x, b.lo.x), std::min(all_.lo.y, b.lo.y)};
    all_.hi = {std::max(all_.hi.x, b.hi.x), std::max(all_.hi.y, b.hi.y)};
}

bool CellProbe::MayFind(engine::Vec2 p) const {
    if (!all_.Contains(p)) return false;
    if (std::any_of(late_.begin(), late_.end(), [p](const Box& b) { return b.Contains(p); })) return true;
    const int x = BucketX(p.x);
    const int y = BucketY(p.y);
    // The buckets know nothing beyond the cells' extent, so such a point is left to the real
    // search.
    if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return true;
    const auto k = static_cast<std::size_t>(y * columns_ + x);
    for (int i = bucketStart_[k]; i < bucketStart_[k + 1]; ++i)
        if (boxes_[static_cast<std::size_t>(bucketBoxes_[static_cast<std::size_t>(i)])].Contains(p)) return true;
    return false;
}

std::vector<engine::Collider2D*> CellProbe::Find(const Cell& cell) {
    if (!MayFind(cell.position)) return {};
    return engine_.physics().OverlapCircleAll(cell.position, radius_, mask_);
}

}  // namespace bobblimo
