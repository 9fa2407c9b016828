// --estimate N: the difficulty of a level as N plays by the human-like player show it.
#pragma once

#include <ostream>

#include "app/sim/SimOptions.hpp"

namespace bobblimo::sim {

class Estimate {
public:
    /// Prints the estimate's JSON to `out`. Exit status: 0; 2 when the level does not start;
    /// 4 when some play had a turn that never ended or another fault (listed in the JSON).
    static int Run(const SimOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace bobblimo::sim
