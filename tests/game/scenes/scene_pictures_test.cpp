// Every picture the scenes ask for is one the game paints: no name may fall through to a stand-in box.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/OffscreenBackend.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/levels/LevelData.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/scenes/GameInstall.hpp"
#include "game/scenes/GameStatics.hpp"

namespace bobblimo {
namespace {

// Opens the map and then the levels in number order, looking for sprite names that the sprite
// library cannot supply. MissingPictures goes through sprite renderers and UI images, passes over
// empty names and returns "object: sprite" entries, so a failed comparison shows where a bad name
// is used. The fixture builds an engine with an offscreen backend for it, and resets the game's
// statics around each test because they outlive the engine.
std::set<std::string> MissingPictures(engine::Engine& eng) {
    const auto& library = eng.Service<engine::SpriteLibrary>();
    std::set<std::string> missing;
    for (const auto* r : eng.FindObjectsOfType<engine::SpriteRenderer>(true))
        if (!r->sprite.empty() && !library.Has(r->sprite)) missing.insert(r->gameObject().name() + ": " + r->sprite);
    for (const auto* i : eng.FindObjectsOfType<engine::UIImage>(true))
        if (!i->sprite.empty() && !library.Has(i->sprite)) missing.insert(i->gameObject().name() + ": " + i->sprite);
    return missing;
}

class ScenePictures : public ::testing::Test {
protected:
    void SetUp() override {
        GameStatics::Reset();
        engine::EngineConfig config;
        config.assetsRoot = BOBBLIMO_ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        engine_->log().SetEchoToStderr(false);
        engine::Renderer::Install(*engine_, std::make_shared<engine::OffscreenBackend>());
        GameInstall::Install(*engine_);
    }
    void TearDown() override {
        // The engine goes first, so anything its destruction runs still finds the statics as they
        // were.
        engine_.reset();
        GameStatics::Reset();
    }
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ScenePictures, TheMapAndEveryShippedLevelUseOnlyPaintedPictures) {
    engine_->scenes().LoadScene("map");
    engine_->RunFrames(30);
    EXPECT_EQ(MissingPictures(*engine_), std::set<std::string>{}) << "on the map";

    // Counts up from 1 and ends at the first number without a level text, so levels after a gap in
    // the numbering are not visited.
    for (int level = 1; engine_->resources().HasText(LevelData::LevelPath(level)); ++level) {
        engine_->store().SetInt("OpenLevel", level);
        engine_->scenes().LoadScene("game");
        engine_->RunFrames(120);
        // Stops here if another scene is active, since the check below would then look at the
        // wrong pictures.
        ASSERT_EQ(engine_->scenes().activeSceneName(), "game") << "level " << level << " did not open";
        EXPECT_EQ(MissingPictures(*engine_), std::set<std::string>{}) << "on level " << level;
    }
}

}  // namespace
}  // namespace bobblimo
