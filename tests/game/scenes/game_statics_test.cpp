// One reset puts every value the game keeps outside its scenes back to how a fresh process starts.
#include <gtest/gtest.h>

#include "game/levels/LevelData.hpp"
#include "game/playfield/DrawLine.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/BoostVariables.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/scenes/GameStatics.hpp"

namespace bobblimo::testing {
namespace {

using InitScriptName::InitScript;

// Gives the statics values that differ from their starting ones, so a reset that skips one of them
// fails below. A static added to the game needs a line in both halves to be covered.
TEST(GameStatics, OneResetClearsEveryValueLeftByARun) {
    LevelData::star1 = 100;
    LevelData::colorsDict = {{0, ItemColor::RED}};
    LevelData::SetLimitAmount(3.0F);
    InitScript::Gems = 99;
    InitScript::Lifes = 1;
    mainscript::score = 1234;
    mainscript::doubleScore = 2;
    mainscript::bounceToCatapult = true;
    // A separate map from the one in LevelData, so each is filled and checked on its own.
    mainscript::colorsDict = {{0, ItemColor::BLUE}};
    Square::waitForAnim = true;
    creatorBall::launcherColours = {ItemColor::GREEN, ItemColor::RED};
    DrawLine::waypoints = {engine::Vec2{1.0F, 2.0F}, engine::Vec2{3.0F, 4.0F}, engine::Vec2{5.0F, 6.0F}};
    BoostVariables::AimBoost = true;
    BoostVariables::ExtraSwitchBallsBoost = true;

    GameStatics::Reset();

    EXPECT_EQ(LevelData::star1, 0);
    EXPECT_TRUE(LevelData::colorsDict.empty());
    EXPECT_EQ(LevelData::LimitAmount(), 40.0F) << "40 until a level sets it";
    // No scene runs here, so the instance pointers are expected to be null, with nothing left
    // pointing into an old scene.
    EXPECT_EQ(LevelEditorBase::THIS, nullptr);
    EXPECT_EQ(InitScript::Gems, 0);
    // Zero, not a full set: the lives are filled when a profile component starts.
    EXPECT_EQ(InitScript::Lifes, 0);
    EXPECT_EQ(InitScript::Instance, nullptr);
    EXPECT_EQ(mainscript::score, 0);
    // Rests at 1 where the score rests at 0, so clearing everything to zero would be wrong.
    EXPECT_EQ(mainscript::doubleScore, 1);
    EXPECT_FALSE(mainscript::bounceToCatapult);
    EXPECT_TRUE(mainscript::colorsDict.empty());
    EXPECT_FALSE(Square::waitForAnim);
    EXPECT_TRUE(creatorBall::launcherColours.empty());
    // The points are checked by value and must lie at the origin, while the colour containers
    // above must be empty.
    for (const engine::Vec2& p : DrawLine::waypoints) {
        EXPECT_EQ(p.x, 0.0F);
        EXPECT_EQ(p.y, 0.0F);
    }
    EXPECT_FALSE(BoostVariables::AimBoost);
    EXPECT_FALSE(BoostVariables::ExtraSwitchBallsBoost);
}

}  // namespace
}  // namespace bobblimo::testing
