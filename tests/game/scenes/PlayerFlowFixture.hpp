// The real "map" and "game" scenes headless, driven by presses on the screen where their buttons
// are drawn, with the game's music loop in the sound library.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/content/GameSounds.hpp"
#include "game/content/SoundLibrary.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/BoostVariables.hpp"
#include "game/scenes/GameInstall.hpp"
#include "game/scenes/GameSceneBuilder.hpp"
#include "game/scenes/MapSceneFixture.hpp"

namespace bobblimo::testing {

class PlayerFlowFixture : public MapSceneFixture {
protected:
    PlayerFlowFixture() { registerStandInGame = false; }

    void SetUp() override {
        MapSceneFixture::SetUp();
        GameSceneBuilder::Register(*engine_);
        GameInstall::RegisterTemplates(*engine_);
        engine_->Service<SoundLibrary>().Register(engine::AudioClip::Silence(kMusicClip, 2.0F));
    }
    void TearDown() override {
        MapSceneFixture::TearDown();
    }

    engine::SilentAudioBackend& Sounds() {
        return dynamic_cast<engine::SilentAudioBackend&>(engine_->Service<engine::AudioMixer>().backend());
    }

    /// `child` of the panel or canvas object `parent` (a "a/b" path), shown or not.
    [[nodiscard]] engine::GameObject* Part(const std::string& parent, const std::string& child) const {
        engine::GameObject* p = Object(parent);
        if (p == nullptr) return nullptr;
        engine::Transform* t = p->transform().Find(child);
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    [[nodiscard]] static engine::Vec2 Centre(const engine::GameObject& obj) {
        const auto* rect = obj.GetComponent<engine::UIRect>();
        const auto box = rect != nullptr ? rect->screenRect() : std::nullopt;
        return box ? box->center() : engine::Vec2{-1.0F, -1.0F};
    }
    /// A press and release on the screen where `child` of `parent` is drawn.
    void Press(const std::string& parent, const std::string& child) {
        engine::GameObject* obj = Part(parent, child);
        ASSERT_NE(obj, nullptr) << parent << "/" << child;
        ASSERT_TRUE(obj->activeInHierarchy()) << parent << "/" << child << " is not shown";
        Tap(Centre(*obj));
        engine_->Step();
    }
    /// The text shown by `child` of `parent`.
    [[nodiscard]] std::string TextOf(const std::string& parent, const std::string& child) const {
        engine::GameObject* obj = Part(parent, child);
        const auto* text = obj != nullptr ? obj->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text : "<no text>";
    }
    /// The shown panel drawn in front of all others under the menu canvas.
    [[nodiscard]] std::string FrontPanel() const {
        const auto& children = Menus().transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const engine::GameObject& o = (*it)->gameObject();
            if (o.activeSelf() && o.GetComponent<AnimationManager>() != nullptr) return o.name();
        }
        return "";
    }

    /// From the map, level `level` picked by a press on its node.
    void PickLevel(int level) {
        Load("map");
        Tap(ScreenAt(level));
        ASSERT_TRUE(Shown("MenuPlay"));
    }
    /// The level in play: banners and teaching panels pressed away as a player would.
    void EnterAndPlay(int level) {
        PickLevel(level);
        Press("MenuPlay", "Play");
        FinishLoad();
        ASSERT_EQ(engine_->scenes().activeSceneName(), "game");
        ReachPlay();
    }
    void ReachPlay() {
        for (int frame = 0; frame < 900; ++frame) {
            if (GameEvent::GameStatus() == GameState::Playing && !Menus().AnyPanelOpen() && mainscript::Instance &&
                mainscript::Instance->lauchingBall && mainscript::Instance->lauchingBall->newBall)
                return;
            for (const char* panel : {"MenuTutorial", "PreTutorial", "MenuNewThing"})
                if (Shown(panel))
                    for (const char* button : {"Play", "Go"})
                        if (engine::GameObject* b = Part(panel, button); b != nullptr && b->activeInHierarchy()) {
                            Tap(Centre(*b));
                            break;
                        }
            engine_->Step();
        }
        FAIL() << "the level never came to play";
    }
    /// A point on the field to aim at, above the launcher.
    [[nodiscard]] engine::Vec2 AimPoint() const {
        const engine::Camera* camera = engine::Camera::main(*engine_);
        const engine::Vec3 launcher = mainscript::Instance->boxCatapult->transform().position();
        return camera->WorldToScreenPoint({launcher.x + 0.3F, launcher.y + 4.0F, 0.0F}).xy();
    }
    void Fire() {
        const engine::Vec2 at = AimPoint();
        engine_->input().QueuePointerDown(at);
        engine_->Step();
        for (int i = 0; i < 3; ++i) {
            engine_->input().QueuePointerMove(at);
            engine_->Step();
        }
        engine_->input().QueuePointerUp(at);
        engine_->Step();
    }
};

}  // namespace bobblimo::testing
