// The kind of a level's limit; moves are the only one.
#pragma once

namespace bobblimo {

enum class LIMIT {
    MOVES = 0,
};

}  // namespace bobblimo
