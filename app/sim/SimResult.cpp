/*
 * Sorts the final phase name into win or loss; any other phase is neither.
 */
#include "app/sim/SimResult.hpp"

namespace bobblimo::sim {

bool SimResult::Won() const { return state == "WinProccess" || state == "WinBanner" || state == "WinMenu"; }

bool SimResult::Lost() const { return state == "OutOfMoves" || state == "PreFailed" || state == "GameOver"; }

}  // namespace bobblimo::sim
