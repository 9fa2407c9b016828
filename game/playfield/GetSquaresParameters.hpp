// Loop bounds of one axis of a rectangle of cells: from start to max, both ends included.
#pragma once

namespace bobblimo {

struct GetSquaresParameters {
    int start = 0;
    int max = 0;
    int step = 1;

    /// Steps +1 or -1 towards `end`.
    static GetSquaresParameters Between(int from, int end) { return {from, end, from <= end ? 1 : -1}; }
    [[nodiscard]] bool Going(int at) const { return step > 0 ? at <= max : at >= max; }
};

}  // namespace bobblimo
