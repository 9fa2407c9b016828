// The game scene with its HUD for the level-rule tests, with helpers that read the sounds played.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "game/scenes/HudSceneFixture.hpp"

namespace bobblimo::testing {

class LevelRulesFixture : public HudSceneFixture {
protected:
    /// Starts the level and lets the field settle into view.
    void StartSettled(const std::string& text, int level = kLevel) {
        StartLevel(text, level);
        RunSeconds(2.0F);
    }

    [[nodiscard]] engine::SilentAudioBackend& Audio() const {
        return dynamic_cast<engine::SilentAudioBackend&>(engine_->Service<engine::AudioMixer>().backend());
    }
    [[nodiscard]] int Played(const std::string& clip) const {
        int n = 0;
        for (const auto& p : Audio().played())
            if (p.clip == clip) ++n;
        return n;
    }
    [[nodiscard]] engine::GameObject* CanvasChild(const std::string& name) const {
        engine::GameObject* canvas = engine_->FindIncludingInactive("Canvas");
        if (canvas == nullptr) return nullptr;
        for (engine::Transform* child : canvas->transform().children())
            if (child->gameObject().name() == name) return &child->gameObject();
        return nullptr;
    }
    [[nodiscard]] engine::GameObject* Hud(const std::string& name) const { return engine_->FindIncludingInactive(name); }
};

}  // namespace bobblimo::testing
