/*
 * Clears state that would carry over between runs in one process, through a class's own reset
 * function where one is called and by direct assignment for the rest.
 */
#include "game/scenes/GameStatics.hpp"

#include "game/levels/LevelData.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/playfield/DrawLine.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/BoostVariables.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/LevelEditorBase.hpp"

namespace bobblimo {

void GameStatics::Reset() {
    LevelData::Reset();
    LevelEditorBase::Reset();
    InitScriptName::InitScript::ResetStatics();
    // From here to the launcher queue and waypoints, statics are set one by one; another one added
    // to these classes keeps its old value unless it gets a line here.
    mainscript::colorsDict.clear();
    mainscript::score = 0;
    mainscript::doubleScore = 1;
    mainscript::bounceToCatapult = false;
    Square::waitForAnim = false;
    creatorBall::launcherColours.clear();
    DrawLine::waypoints = {};
    BoostVariables::ResetBoosts();
    NetworkManager::ResetStatics();
    FacebookManager::ResetStatics();
}

}  // namespace bobblimo
