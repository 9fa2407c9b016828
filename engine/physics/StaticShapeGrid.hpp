// A uniform grid over the static colliders' world shapes, so a ray only looks at what lies along it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/StaticShape.hpp"

namespace engine {

/// Shapes keep their slot until removed. A moved shape still inside the cells it is filed in is
/// updated in place; added shapes and ones that left their cells wait in a short list that is
/// tested one by one, and when it grows the grid is rebuilt at the next walk. Shapes covering very
/// many cells stay in that list for good.
class StaticShapeGrid {
public:
    /// Stores a shape; the returned slot names it in Update and Remove.
    std::uint32_t Add(const StaticShape& shape);
    void Update(std::uint32_t slot, const StaticShape& shape);
    void Remove(std::uint32_t slot);
    [[nodiscard]] std::size_t size() const { return live_; }
    /// The shape last stored in a live slot.
    [[nodiscard]] const StaticShape& shape(std::uint32_t slot) const { return shapes_[slot]; }

    /// Calls `visit(const StaticShape&)` once for each shape whose bounds may meet the segment
    /// p1 -> p2, roughly nearest cells first. `visit` returns the fraction of the segment still
    /// wanted (1 for all of it); the walk stops once no later cell can start before it.
    template <class Visit>
    void Walk(Vec2 p1, Vec2 p2, Visit&& visit);

    /// Calls `visit(const StaticShape&)` once for each shape whose bounds meet the box lo..hi.
    template <class Visit>
    void Query(Vec2 lo, Vec2 hi, Visit&& visit);

private:
    enum class State : std::uint8_t { Free, Gridded, Listed };
    struct Span {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool operator==(const Span&) const = default;
    };
    struct Entry {
        Vec2 lo{};
        Vec2 hi{};
        Span span;  // the cells it is filed in, while gridded
        std::uint32_t listIndex = 0;
        State state = State::Free;
    };
    [[nodiscard]] Span SpanOf(Vec2 lo, Vec2 hi) const;
    /// The cell index along one axis, clamped into the grid.
    [[nodiscard]] int CellAlong(float v, float origin, int n) const {
        const float f = (v - origin) * invCell_;
        if (!(f > 0.0F)) return 0;  // NaN too
        if (f >= static_cast<float>(n - 1)) return n - 1;
        return static_cast<int>(f);  // not negative: truncation is the floor
    }
    // Marks of shapes not in the cells: never equal to a query number, so the cells skip them.
    // Bounds are padded into the cells so rounding along a ray never skips a shape at a cell edge.
    static constexpr float kPad = 1e-3F;
    static constexpr std::uint32_t kNotInCells = std::numeric_limits<std::uint32_t>::max();
    void SetState(std::uint32_t slot, State state) {
        entries_[slot].state = state;
        marks_[slot] = state == State::Gridded ? 0 : kNotInCells;
    }

    struct Disc {
        Vec2 center;
        float radius;
    };
    static Disc DiscOf(const StaticShape& shape);
    void Prepare();
    void Rebuild();
    void List(std::uint32_t slot);
    void Unlist(std::uint32_t slot);
    void Unplace(std::uint32_t slot);

    // Per slot; kept apart so the walk touches only what it needs.
    std::vector<Entry> entries_;
    std::vector<StaticShape> shapes_;
    std::vector<std::uint32_t> marks_;  // the last query that saw the shape in a cell
    std::vector<Disc> discs_;           // bounding circles, to pass over shapes the line misses
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> listed_;  // tested one by one
    std::size_t live_ = 0;
    std::size_t looseCount_ = 0;  // listed only until the next rebuild
    std::size_t staleRefs_ = 0;   // cell references to shapes that left the grid
    std::uint32_t query_ = 0;

    // Cells: items of cell i are cellItems_[cellStart_[i] .. cellStart_[i + 1]).
    Vec2 origin_{};
    float cell_ = 1.0F;
    float invCell_ = 1.0F;
    int nx_ = 0;
    int ny_ = 0;
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellItems_;
};

template <class Visit>
void StaticShapeGrid::Walk(Vec2 p1, Vec2 p2, Visit&& visit) {
    Prepare();
    const Vec2 d = p2 - p1;
    float clip = 1.0F;
    float t0 = 0.0F;
    float t1 = 0.0F;
    const Vec2 pad{kPad, kPad};
    for (const std::uint32_t slot : listed_) {
        const Entry& e = entries_[slot];
        if (SegmentMeetsBox(p1, d, clip, e.lo - pad, e.hi + pad, t0, t1)) clip = std::min(clip, visit(shapes_[slot]));
    }
    if (nx_ == 0) return;
    const Vec2 gridHi{origin_.x + cell_ * static_cast<float>(nx_), origin_.y + cell_ * static_cast<float>(ny_)};
    if (!SegmentMeetsBox(p1, d, clip, origin_ - pad, gridHi + pad, t0, t1)) return;

    // Distance from the segment's line, for the bounding circles.
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const Vec2 side = length > 0.0F ? Vec2{-d.y / length, d.x / length} : Vec2{};
    const float sideOffset = side.Dot(p1);

    // Cell stepping along the segment (Amanatides & Woo), in fractions of the segment.
    const Vec2 start = p1 + d * t0;
    int ix = CellAlong(start.x, origin_.x, nx_);
    int iy = CellAlong(start.y, origin_.y, ny_);
    constexpr float kNever = std::numeric_limits<float>::infinity();
    const int stepX = d.x > 0.0F ? 1 : (d.x < 0.0F ? -1 : 0);
    const int stepY = d.y > 0.0F ? 1 : (d.y < 0.0F ? -1 : 0);
    const float deltaX = stepX != 0 ? cell_ / std::abs(d.x) : kNever;
    const float deltaY = stepY != 0 ? cell_ / std::abs(d.y) : kNever;
    const auto boundary = [this](int i, int step, float o) {
        return o + cell_ * static_cast<float>(step > 0 ? i + 1 : i);
    };
    float nextX = stepX != 0 ? (boundary(ix, stepX, origin_.x) - p1.x) / d.x : kNever;
    float nextY = stepY != 0 ? (boundary(iy, stepY, origin_.y) - p1.y) / d.y : kNever;
    for (;;) {
        const auto cellIndex =
            static_cast<std::size_t>(iy) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(ix);
        for (std::uint32_t k = cellStart_[cellIndex]; k < cellStart_[cellIndex + 1]; ++k) {
            const std::uint32_t slot = cellItems_[k];
            if (marks_[slot] >= query_) continue;  // seen already, or not in the cells
            marks_[slot] = query_;
            const Disc& disc = discs_[slot];
            if (std::abs(side.Dot(disc.center) - sideOffset) > disc.radius) continue;
            clip = std::min(clip, visit(shapes_[slot]));
        }
        const float limit = std::min(t1, clip);
        if (nextX < nextY) {
            if (nextX > limit) break;
            ix += stepX;
            if (ix < 0 || ix >= nx_) break;
            nextX += deltaX;
        } else {
            if (nextY > limit || stepY == 0) break;
            iy += stepY;
            if (iy < 0 || iy >= ny_) break;
            nextY += deltaY;
        }
    }
}

template <class Visit>
void StaticShapeGrid::Query(Vec2 lo, Vec2 hi, Visit&& visit) {
    Prepare();
    const auto meets = [lo, hi](const Entry& e) {
        return !(e.hi.x + kPad < lo.x || e.lo.x - kPad > hi.x || e.hi.y + kPad < lo.y || e.lo.y - kPad > hi.y);
    };
    for (const std::uint32_t slot : listed_)
        if (meets(entries_[slot])) visit(shapes_[slot]);
    if (nx_ == 0) return;
    const Vec2 gridHi{origin_.x + cell_ * static_cast<float>(nx_), origin_.y + cell_ * static_cast<float>(ny_)};
    if (hi.x < origin_.x || hi.y < origin_.y || lo.x > gridHi.x || lo.y > gridHi.y) return;
    const Span sp = SpanOf(lo, hi);
    for (int y = sp.y0; y <= sp.y1; ++y)
        for (int x = sp.x0; x <= sp.x1; ++x) {
            const auto cellIndex = static_cast<std::size_t>(y * nx_ + x);
            for (std::uint32_t k = cellStart_[cellIndex]; k < cellStart_[cellIndex + 1]; ++k) {
                const std::uint32_t slot = cellItems_[k];
                if (marks_[slot] >= query_) continue;
                marks_[slot] = query_;
                if (meets(entries_[slot])) visit(shapes_[slot]);
            }
        }
}

}  // namespace engine
