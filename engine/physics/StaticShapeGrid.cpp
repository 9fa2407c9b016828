/*
 * Stores shapes by slot in parallel arrays and files each live one either in uniform grid cells or
 * in a list tested one by one. Add, and an Update that leaves its cells, only put the shape on the
 * list. Prepare runs at the start of each Walk and Query and calls Rebuild once the list or the
 * stale cell references have grown enough. Rebuild alone puts shapes into cells, packing them into
 * two flat arrays. The marks tie these together: they stop a shape being visited twice in one
 * query and hide slots that are no longer gridded.
 */
#include "engine/physics/StaticShapeGrid.hpp"

#include <cmath>

namespace engine {

namespace {

// A shape covering more cells than this is tested on its own instead (a wall, a floor).
constexpr std::size_t kMostCellsPerShape = 64;

}  // namespace

StaticShapeGrid::Disc StaticShapeGrid::DiscOf(const StaticShape& shape) {
    // A little wider than the shape, so rounding never passes over a shape the line touches.
    Disc d{};
    shape.BoundingCircle(d.center, d.radius);
    const float scale = std::max(std::abs(d.center.x), std::abs(d.center.y)) + d.radius;
    // The margin grows with the coordinates because float rounding does: a circle at x = 990 with
    // radius 10 gets 0.001 + 0.01 extra.
    d.radius += kPad + scale * 1e-5F;
    return d;
}

std::uint32_t StaticShapeGrid::Add(const StaticShape& shape) {
    std::uint32_t slot = 0;
    // Reusing a freed slot is possible while old cell references to it remain, since List marks it
    // as not in the cells. A new slot must grow all four per-slot arrays together.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
        shapes_.emplace_back();
        marks_.push_back(kNotInCells);
        discs_.emplace_back();
    }
    Entry& e = entries_[slot];
    shapes_[slot] = shape;
    shape.Bounds(e.lo, e.hi);
    discs_[slot] = DiscOf(shape);
    ++live_;
    List(slot);
    ++looseCount_;
    return slot;
}

void StaticShapeGrid::Update(std::uint32_t slot, const StaticShape& shape) {
    if (slot >= entries_.size() || entries_[slot].state == State::Free) return;
    Entry& e = entries_[slot];
    shapes_[slot] = shape;
    Vec2 lo;
    Vec2 hi;
    shape.Bounds(lo, hi);
    const bool sameBounds = lo == e.lo && hi == e.hi;
    e.lo = lo;
    e.hi = hi;
    discs_[slot] = DiscOf(shape);
    // A listed shape is tested against its stored bounds directly, so refreshing them above is
    // enough.
    if (e.state == State::Listed || sameBounds) return;
    // Still filed in just the cells it covers, and inside the grid: nothing to re-file.
    const Vec2 gridHi{origin_.x + cell_ * static_cast<float>(nx_), origin_.y + cell_ * static_cast<float>(ny_)};
    // SpanOf clamps to the grid, so a shape that moved outside could still give its old edge
    // cells; a segment passing only outside the grid would then never reach it.
    const bool inside =
        lo.x - kPad > origin_.x && lo.y - kPad > origin_.y && hi.x + kPad < gridHi.x && hi.y + kPad < gridHi.y;
    if (inside && SpanOf(lo, hi) == e.span) return;
    Unplace(slot);
    List(slot);
    ++looseCount_;
}

void StaticShapeGrid::Remove(std::uint32_t slot) {
    if (slot >= entries_.size() || entries_[slot].state == State::Free) return;
    if (entries_[slot].state == State::Listed) {
        Unlist(slot);
    } else {
        Unplace(slot);
    }
    SetState(slot, State::Free);
    shapes_[slot] = {};
    freeSlots_.push_back(slot);
    --live_;
}

void StaticShapeGrid::List(std::uint32_t slot) {
    Entry& e = entries_[slot];
    SetState(slot, State::Listed);
    e.listIndex = static_cast<std::uint32_t>(listed_.size());
    listed_.push_back(slot);
}

void StaticShapeGrid::Unlist(std::uint32_t slot) {
    const std::uint32_t i = entries_[slot].listIndex;
    // Fills the gap with the last item, so removal takes constant time but changes the list's
    // order. The moved slot's listIndex must follow; when the slot is itself the last, both writes
    // change nothing.
    listed_[i] = listed_.back();
    entries_[listed_[i]].listIndex = i;
    listed_.pop_back();
    // Moved shapes and wide ones are both listed; only the former count towards a rebuild.
    if (looseCount_ > 0) --looseCount_;
}

void StaticShapeGrid::Unplace(std::uint32_t slot) {
    // Its cell references stay behind and are skipped by state until the next rebuild.
    SetState(slot, State::Free);
    ++staleRefs_;
}

void StaticShapeGrid::Prepare() {
    // Query numbers must stay below kNotInCells. On reaching it, gridded marks return to 0 and
    // counting restarts at 1, so no old mark looks already seen.
    if (++query_ == kNotInCells) {
        for (std::uint32_t& m : marks_) m = m == kNotInCells ? m : 0;
        query_ = 1;
    }
    // The min keeps the unsigned subtraction from wrapping. With 160 gridded shapes, a rebuild
    // waits for more than 18 loose shapes or 48 stale references; with none gridded, the ninth
    // loose shape triggers it.
    const std::size_t gridded = live_ - std::min(live_, listed_.size());
    if (looseCount_ > 8 + gridded / 16 || staleRefs_ > 8 + gridded / 4) Rebuild();
}

void StaticShapeGrid::Rebuild() {
    looseCount_ = 0;
    staleRefs_ = 0;
    listed_.clear();
    nx_ = 0;
    ny_ = 0;
    cellStart_.clear();
    cellItems_.clear();
    std::vector<std::uint32_t> slots;
    slots.reserve(live_);
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    double sizeSum = 0.0;
    for (std::uint32_t s = 0; s < entries_.size(); ++s) {
        Entry& e = entries_[s];
        if (e.state == State::Free) continue;
        // Infinite or NaN bounds must stay out of the extent and the size sum, which set the
        // origin and cell size for all the other shapes.
        if (!std::isfinite(e.lo.x) || !std::isfinite(e.lo.y) || !std::isfinite(e.hi.x) || !std::isfinite(e.hi.y)) {
            SetState(s, State::Listed);  // a broken transform: tested on its own, harmlessly
            e.listIndex = static_cast<std::uint32_t>(listed_.size());
            listed_.push_back(s);
            continue;
        }
        slots.push_back(s);
        lo = {std::min(lo.x, e.lo.x), std::min(lo.y, e.lo.y)};
        hi = {std::max(hi.x, e.hi.x), std::max(hi.y, e.hi.y)};
        sizeSum += std::max(e.hi.x - e.lo.x, e.hi.y - e.lo.y);
    }
    // nx_ is still 0 here, which tells Walk and Query to stop after the list.
    if (slots.empty()) return;

    // Cells about the size of a typical shape, and not many more cells than shapes.
    lo -= Vec2{kPad, kPad};
    hi += Vec2{kPad, kPad};
    const Vec2 extent = hi - lo;
    cell_ = std::max(1e-3F, static_cast<float>(sizeSum / static_cast<double>(slots.size())));
    const auto cellsAlong = [this](float length) {
        return static_cast<int>(std::clamp(std::ceil(static_cast<double>(length) / cell_), 1.0, 1e6));
    };
    // Cells grow until the count fits. Ten shapes allow 104 cells: over an extent of 100 by 100, a
    // cell of 5 gives 400, 7.5 gives 196 and 11.25 gives 81, which is accepted. The product is
    // taken in double because it could overflow an int.
    while (static_cast<double>(cellsAlong(extent.x)) * cellsAlong(extent.y) >
           4.0 * static_cast<double>(slots.size()) + 64.0)
        cell_ *= 1.5F;
    invCell_ = 1.0F / cell_;
    origin_ = lo;
    nx_ = cellsAlong(extent.x);
    ny_ = cellsAlong(extent.y);

    const auto spanOf = [this](const Entry& e) { return SpanOf(e.lo, e.hi); };
    const auto cellCount = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_);
    cellStart_.assign(cellCount + 1, 0);
    for (const std::uint32_t s : slots) {
        Entry& e = entries_[s];
        const Span sp = spanOf(e);
        const auto covered = static_cast<std::size_t>(sp.x1 - sp.x0 + 1) * static_cast<std::size_t>(sp.y1 - sp.y0 + 1);
        // Wide shapes go on the list without raising looseCount_, so they don't prompt the next
        // rebuild.
        if (covered > kMostCellsPerShape) {
            SetState(s, State::Listed);
            e.listIndex = static_cast<std::uint32_t>(listed_.size());
            listed_.push_back(s);
            continue;
        }
        SetState(s, State::Gridded);
        e.span = sp;
        // Counts go one place up so that the running sum turns them into start offsets: cells
        // holding 2, 0 and 3 items give 0, 2, 0, 3 and then 0, 2, 2, 5.
        for (int y = sp.y0; y <= sp.y1; ++y)
            for (int x = sp.x0; x <= sp.x1; ++x) ++cellStart_[static_cast<std::size_t>(y * nx_ + x) + 1];
    }
    for (std::size_t i = 0; i < cellCount; ++i) cellStart_[i + 1] += cellStart_[i];
    cellItems_.resize(cellStart_[cellCount]);
    // A separate write cursor per cell, so that cellStart_ keeps the offsets that lookups need.
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (const std::uint32_t s : slots) {
        const Entry& e = entries_[s];
        if (e.state != State::Gridded) continue;
        const Span sp = e.span;
        for (int y = sp.y0; y <= sp.y1; ++y)
            for (int x = sp.x0; x <= sp.x1; ++x) cellItems_[fill[static_cast<std::size_t>(y * nx_ + x)]++] = s;
    }
}

StaticShapeGrid::Span StaticShapeGrid::SpanOf(Vec2 lo, Vec2 hi) const {
    // Without a grid the default span runs from 0 to -1, so a loop over it visits no cells.
    if (nx_ == 0) return {};
    return {CellAlong(lo.x - kPad, origin_.x, nx_), CellAlong(lo.y - kPad, origin_.y, ny_),
            CellAlong(hi.x + kPad, origin_.x, nx_), CellAlong(hi.y + kPad, origin_.y, ny_)};
}

}  // namespace engine
