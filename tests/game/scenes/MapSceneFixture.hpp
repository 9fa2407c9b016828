// Runs the real "map" scene headless on a fresh engine and an in-memory store, with a stand-in
// "game" scene that carries the profile, the phase machine and the level's menus but no playfield.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/storage/MemoryStore.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/map/LevelsMap.hpp"
#include "game/progress/map/MapLevel.hpp"
#include "game/progress/menus/AnimationManager.hpp"
#include "game/progress/menus/MenuManager.hpp"
#include "game/progress/menus/MenuPanels.hpp"
#include "game/scenes/GameStatics.hpp"
#include "game/scenes/MapSceneBuilder.hpp"

namespace bobblimo::testing {

class MapSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameStatics::Reset();
        log.SetEchoToStderr(false);
        log.StartCapture();
        engine::EngineConfig config;
        config.store = std::make_unique<engine::MemoryStore>();
        config.assetsRoot = BOBBLIMO_ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        MapSceneBuilder::Register(*engine_);
        if (registerStandInGame)
            engine_->scenes().Register("game", [](engine::Scene& scene) {
                scene.CreateObject("InitScript").AddComponent<InitScriptName::InitScript>();
                scene.CreateObject("GameEvent").AddComponent<GameEvent>();
                MenuPanels::BuildGameMenus(scene);
            });
    }

    void TearDown() override {
        engine_.reset();
        GameStatics::Reset();
    }

    /// Loads a scene and runs until its components have started.
    void Load(const std::string& name) {
        ASSERT_TRUE(engine_->scenes().LoadScene(name));
        engine_->Step();  // the load happens at the end of this frame
        engine_->Step();  // Start of every component
        ASSERT_EQ(engine_->scenes().activeSceneName(), name);
    }

    /// Runs frames until a requested scene load has happened.
    void FinishLoad() {
        for (int i = 0; i < 3 && (engine_->scenes().loadPending() || i == 0); ++i) engine_->Step();
        engine_->Step();
    }

    [[nodiscard]] engine::KeyValueStore& store() const { return engine_->store(); }
    [[nodiscard]] LevelsMap& Map() const { return *LevelsMap::Instance; }
    [[nodiscard]] MenuManager& Menus() const { return *MenuManager::Instance; }
    [[nodiscard]] engine::GameObject* Object(const std::string& name) const {
        return engine_->FindIncludingInactive(name);
    }
    [[nodiscard]] bool Shown(const std::string& name) const {
        const engine::GameObject* o = Object(name);
        return o != nullptr && o->activeInHierarchy();
    }
    [[nodiscard]] AnimationManager& Handler(const std::string& panel) const {
        return *Object(panel)->GetComponent<AnimationManager>();
    }
    void Stars(int level, int count) const { store().SetInt(StoreKeys::LevelStarsCount(level), count); }

    /// The screen point over a level's node.
    [[nodiscard]] engine::Vec2 ScreenAt(int level) const {
        const engine::Vec3 at = Map().GetLevel(level)->transform().position();
        const engine::Vec3 s = Map().camera->WorldToScreenPoint(at);
        return {s.x, s.y};
    }
    /// A press and release at one point, one frame apart.
    void Tap(engine::Vec2 screen) {
        engine_->input().QueuePointerDown(screen);
        engine_->Step();
        engine_->input().QueuePointerUp(screen);
        engine_->Step();
    }

    bool registerStandInGame = true;
    engine::Log log;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bobblimo::testing
