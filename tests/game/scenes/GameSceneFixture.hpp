// Builds the real "game" scene headless on a fresh engine, with a level text given by the test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/BoostVariables.hpp"
#include "game/common/SoundBase.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/scenes/GameInstall.hpp"
#include "game/scenes/GameSceneBuilder.hpp"
#include "game/scenes/GameStatics.hpp"

namespace bobblimo::testing {

class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr int kLevel = 901;

    void SetUp() override {
        GameStatics::Reset();
        engine::EngineConfig config;
        config.assetsRoot = BOBBLIMO_ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        engine_->log().SetEchoToStderr(false);
        engine_->log().StartCapture();
        GameSceneBuilder::Register(*engine_);
        GameInstall::RegisterTemplates(*engine_);
    }

    void TearDown() override {
        engine_.reset();
        GameStatics::Reset();
    }

    /// Loads the "game" scene on `text` as the chosen level and runs the frame in which it starts.
    void StartLevel(const std::string& text, int level = kLevel) {
        engine_->resources().AddText("Levels/" + std::to_string(level), text);
        engine_->store().SetInt("OpenLevel", level);
        // The map's short read, as picking the level on the map does.
        LevelData::GetTargetOnLevel(level, [this](const std::string& path) { return engine_->resources().LoadText(path); });
        ASSERT_TRUE(engine_->scenes().LoadScene("game"));
        engine_->Step();  // the load happens at the end of this frame
        engine_->Step();  // Start of every component
    }

    void RunSeconds(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0F) + 1;
        engine_->RunFrames(frames);
    }

    [[nodiscard]] creatorBall& Grid() const { return *creatorBall::Instance; }
    [[nodiscard]] mainscript& Controller() const { return *mainscript::Instance; }
    [[nodiscard]] Square& SlotCell(const char* name) const { return *engine_->Find(name)->GetComponent<Square>(); }

    /// Every bubble below "-Ball" (the settled field).
    [[nodiscard]] std::vector<Ball*> FieldBubbles() const {
        std::vector<Ball*> out;
        engine::GameObject* balls = engine_->Find("-Ball");
        if (balls == nullptr) return out;
        for (engine::Transform* child : balls->transform().children())
            if (auto* b = child->gameObject().GetComponent<Ball>(); b != nullptr && !child->gameObject().destroyPending())
                out.push_back(b);
        return out;
    }

    [[nodiscard]] float LowestBubbleY() const {
        float lowest = 1e9F;
        for (const Ball* b : FieldBubbles()) lowest = std::min(lowest, b->transform().position().y);
        return lowest;
    }

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bobblimo::testing
