// What the profile tests share: the game's statics reset around each test, a captured log, and
// an engine configuration with a store in memory.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/MemoryStore.hpp"
#include "game/scenes/GameStatics.hpp"

namespace bobblimo::testing {

class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameStatics::Reset();
        log.SetEchoToStderr(false);
        log.StartCapture();
    }
    void TearDown() override { GameStatics::Reset(); }

    static engine::EngineConfig MemoryConfig() {
        engine::EngineConfig config;
        config.store = std::make_unique<engine::MemoryStore>();
        config.assetsRoot = BOBBLIMO_ASSETS_DIR;
        return config;
    }

    engine::Log log;
};

}  // namespace bobblimo::testing
