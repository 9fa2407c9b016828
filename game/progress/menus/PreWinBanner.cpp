/*
 * Ending the banner moves the game's status on to WinMenu.
 */
#include "game/progress/menus/PreWinBanner.hpp"

#include "game/levels/GameEvent.hpp"

namespace bobblimo {

void PreWinBanner::Stop() { GameEvent::SetGameStatus(GameState::WinMenu); }

}  // namespace bobblimo
