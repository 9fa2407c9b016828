// --check DIR: every level text of a folder through the real loader and the real scene, played
// to its end by the built-in player; one line per level.
#pragma once

#include <ostream>
#include <string>

namespace bobblimo::sim {

class SimCheck {
public:
    /// Writes one line per level and a total; returns the exit status (1 when any level fails).
    static int Run(const std::string& folder, std::ostream& out);
};

}  // namespace bobblimo::sim
