/*
 * Ending the banner moves the game to the WinMenu phase.
 */
#include "game/progress/menus/PreWinBanner.hpp"

#include "game/playfield/GameEvent.hpp"

namespace bobblimo {

void PreWinBanner::Stop() { GameEvent::SetGameStatus(GameState::WinMenu); }

}  // namespace bobblimo
