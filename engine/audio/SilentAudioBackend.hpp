// A backend that plays nothing but records every sound and times it by its clip's length.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

/// What the silent backend heard; tests read these.
struct PlayedSound {
    VoiceId id = 0;
    std::string clip;
    float volume = 1.0F;
    float pitch = 1.0F;
    bool loop = false;
    bool music = false;
    double startTime = 0.0;
};

/// A voice plays from its start time for clip length ÷ pitch seconds of the clock it is given
/// (the engine's unscaled time); a looped voice plays until stopped. Pausing freezes voices.
class SilentAudioBackend final : public AudioBackend {
public:
    explicit SilentAudioBackend(std::function<double()> clock);

    VoiceId Play(const Voice& voice) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    [[nodiscard]] bool IsPlaying(VoiceId id) const override;
    void SetPaused(bool paused) override;

    /// Every sound started, in order.
    [[nodiscard]] const std::vector<PlayedSound>& played() const { return played_; }
    /// How many times a clip of this name was started.
    [[nodiscard]] int CountPlayed(const std::string& clipName) const;
    /// The current volume of a voice that is still known (0 if unknown).
    [[nodiscard]] float VolumeOf(VoiceId id) const;
    [[nodiscard]] int playingCount() const;
    void ClearRecord() { played_.clear(); }

private:
    struct Live {
        double endTime;  // infinity for loops
        float volume;
    };
    [[nodiscard]] double Now() const;

    std::function<double()> clock_;
    std::vector<PlayedSound> played_;
    std::unordered_map<VoiceId, Live> live_;
    VoiceId lastId_ = 0;
    bool paused_ = false;
    double pausedAt_ = 0.0;
    double pausedTotal_ = 0.0;
};

}  // namespace engine
