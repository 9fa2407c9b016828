// A component that plays clips: one main clip (looped or not) and any number of one-shots on top.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Voice.hpp"
#include "engine/core/Behaviour.hpp"

namespace engine {

class AudioMixer;

/// Plays through the engine's AudioMixer. Disabling the component or deactivating its object
/// stops its sounds; with `playOnAwake` the main clip starts when it first starts and on every
/// later enable. A muted source keeps playing (isPlaying stays true) at volume 0.
class AudioSource final : public Behaviour {
public:
    [[nodiscard]] const AudioClipPtr& clip() const { return clip_; }
    /// Takes effect on the next Play().
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }

    [[nodiscard]] float volume() const { return volume_; }
    /// Clamped to [0, 1]; applies to sounds already playing.
    void SetVolume(float volume);
    [[nodiscard]] float pitch() const { return pitch_; }
    /// Clamped to [-3, 3]; takes effect on the next sound started.
    void SetPitch(float pitch);
    [[nodiscard]] bool mute() const { return mute_; }
    void SetMute(bool mute);
    /// Whether the main clip repeats; takes effect on the next Play().
    bool loop = false;
    bool playOnAwake = false;
    /// Marks the main clip as background music (the SDL backend gives it its own channel).
    bool music = false;
    /// The mixer parameter whose decibels attenuate this source ("" for none), e.g. "soundVolume".
    std::string mixerGroup;

    /// (Re)starts the main clip from the beginning; without a clip nothing plays.
    void Play();
    /// Stops the main clip and every one-shot.
    void Stop();
    /// Plays `clip` once at volume × `volumeScale`, mixing with whatever already sounds.
    /// A null clip plays nothing.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0F);
    /// True while the main clip or any one-shot of this source sounds.
    [[nodiscard]] bool isPlaying() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] float OwnVolume(float scale) const { return mute_ ? 0.0F : volume_ * scale; }
    void Refresh();
    AudioMixer& Mixer() const;

    AudioClipPtr clip_;
    float volume_ = 1.0F;
    float pitch_ = 1.0F;
    bool mute_ = false;
    bool started_ = false;
    VoiceId main_ = 0;
    struct Shot {
        VoiceId id;
        float scale;
    };
    std::vector<Shot> shots_;
};

}  // namespace engine
