// The engine's sound output: exposed volume parameters in decibels and the backend every source plays through.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

class Engine;

/// One per engine: `engine.Service<AudioMixer>()`. A source names the parameter that attenuates
/// it (its group); changing that parameter changes the volume of its sounds at once, playing or not.
/// Starts with a SilentAudioBackend on the engine's unscaled time; the window installs SDL2_mixer.
class AudioMixer {
public:
    explicit AudioMixer(Engine& engine);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Sets an exposed parameter in decibels (creating it); -80 dB and below is silence.
    void SetFloat(std::string_view name, float decibels);
    /// The parameter's value in decibels, or nothing if it was never set.
    [[nodiscard]] std::optional<float> GetFloat(std::string_view name) const;
    void ClearFloat(std::string_view name);
    /// The linear gain of a group: 1 for "" or a parameter never set.
    [[nodiscard]] float GroupGain(std::string_view group) const;

    /// 0 dB is 1, -80 dB (or lower, or NaN) is 0; above 0 dB gains grow past 1 up to +20 dB.
    static float DecibelsToGain(float decibels);

    /// Plays a voice whose `volume` is the source's own; the group gain goes on top, capped at 1.
    VoiceId Play(Voice voice, std::string_view group);
    void Stop(VoiceId id);
    /// Changes the source-side volume of a playing voice; the group gain is applied on top.
    void SetVoiceVolume(VoiceId id, float volume);
    [[nodiscard]] bool IsPlaying(VoiceId id) const;
    void SetPaused(bool paused);

    /// Replaces the backend (nullptr: back to the silent one); sounds playing on the old one are dropped.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioBackend& backend() { return *backend_; }

private:
    struct Tracked {
        std::string group;
        float volume;
    };
    void PruneFinished();
    [[nodiscard]] static float Final(float volume, float gain);

    std::function<double()> clock_;  // the silent backend's
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, float, std::less<>> parameters_;
    std::unordered_map<VoiceId, Tracked> voices_;
};

}  // namespace engine
