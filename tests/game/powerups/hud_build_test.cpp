// The power-up HUD built from inside the game scene's own builder, as the scene wires it.
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "game/powerups/Boost.hpp"
#include "game/powerups/BoostShop.hpp"
#include "game/powerups/PowerupFixture.hpp"

namespace bobblimo::testing {
namespace {

class HudBuild : public PowerupFixture {};

TEST_F(HudBuild, TheSceneBuilderGetsFourLampsThreeBoostsTheShopAndTheSwap) {
    // Replaces the builder of the "game" scene, so it must be registered before StartLevel loads
    // that scene.
    engine_->scenes().Register("game", [](engine::Scene& scene) {
        GameSceneBuilder::Build(scene);
        BuildPowerupHud(scene);
    });
    // StartField is not used here: it builds a HUD of its own, and the second set would double the
    // counts below.
    StartLevel(LevelText(0, Field(3)));
    RunSeconds(1.0F);
    // The `true` takes in inactive objects too, which matters because all four lamps are hidden in
    // this level.
    EXPECT_EQ(engine_->FindObjectsOfType<Lamp>(true).size(), 4U);
    EXPECT_EQ(engine_->FindObjectsOfType<Boost>(true).size(), 3U);
    EXPECT_NE(Boost::Shop(*engine_), nullptr);
    EXPECT_NE(engine_->Find("Change"), nullptr);
    EXPECT_NE(PowerupEffects::Instance.get(), nullptr);
    EXPECT_FALSE(engine_->log().Contains("lamp's color not defined"));
    for (Powerups p : {Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE})
        EXPECT_FALSE(LampOf(p).gameObject().activeSelf()) << "a level without POWERUPS switches shows no lamp";
}

}  // namespace
}  // namespace bobblimo::testing
