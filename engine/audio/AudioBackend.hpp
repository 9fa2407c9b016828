// The sound output behind the mixer: SDL2_mixer in the game, a silent recorder in headless runs.
#pragma once

#include "engine/audio/Voice.hpp"

namespace engine {

/// Called only from the main thread, through AudioMixer.
class AudioBackend {
public:
    AudioBackend() = default;
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    /// Starts a voice; returns 0 (and logs) when it cannot be played.
    virtual VoiceId Play(const Voice& voice) = 0;
    /// Stopping an unknown or finished voice does nothing.
    virtual void Stop(VoiceId id) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    [[nodiscard]] virtual bool IsPlaying(VoiceId id) const = 0;
    /// Pauses or resumes every voice (application pause).
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
