// An engine with a source on one object and the silent backend at hand, for audio tests.
#pragma once

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/core/Engine.hpp"

namespace engine::testing {

struct AudioFixture {
    Engine engine;
    AudioSource& source = engine.CreateObject("speaker").AddComponent<AudioSource>();
    AudioMixer& mixer = engine.Service<AudioMixer>();
    SilentAudioBackend& silent = dynamic_cast<SilentAudioBackend&>(mixer.backend());
    // 0.5 s at 1 kHz keeps the clips tiny.
    AudioClipPtr pop = AudioClip::Silence("pop", 0.5F, 1000);
    AudioClipPtr music = AudioClip::Silence("music", 0.5F, 1000);

    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0F + 0.5F)); }
    [[nodiscard]] const PlayedSound& Last() const { return silent.played().back(); }
};

}  // namespace engine::testing
