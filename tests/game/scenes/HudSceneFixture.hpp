// The real "game" scene with its HUD, and so with its scoring pots: for real shots and the level rules.
#pragma once

#include "engine/core/Scene.hpp"
#include "game/hud/HudBuilder.hpp"
#include "game/scenes/GameSceneFixture.hpp"

namespace bobblimo::testing {

class HudSceneFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Building the HUD twice is harmless, so this holds whether or not the scene builder adds it.
        engine_->scenes().Register("game", [](engine::Scene& scene) {
            GameSceneBuilder::Build(scene);
            HudBuilder::Build(scene);
        });
    }
};

}  // namespace bobblimo::testing
