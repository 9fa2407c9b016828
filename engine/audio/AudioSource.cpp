/*
 * Keeps the id of one main voice and a list of one-shots, and passes starts, stops and volume
 * changes to the engine's mixer. Volume and mute reach voices already started through Refresh,
 * while clip, pitch, loop and group are read only when a voice starts. OnDisable and OnDestroy
 * both end in Stop, which forgets the ids, so calling it twice does no harm.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

AudioMixer& AudioSource::Mixer() const { return engine().Service<AudioMixer>(); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0F, 1.0F);
    Refresh();
}

void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(pitch, -3.0F, 3.0F); }

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Refresh();
}

void AudioSource::Refresh() {
    if (main_ == 0 && shots_.empty()) return;
    AudioMixer& mixer = Mixer();
    if (main_ != 0) mixer.SetVoiceVolume(main_, OwnVolume(1.0F));
    // Each shot kept its own scale, so a shot of scale 0.5 goes to 0.2 when the source volume
    // becomes 0.4.
    for (const Shot& s : shots_) mixer.SetVoiceVolume(s.id, OwnVolume(s.scale));
}

void AudioSource::Play() {
    if (!clip_) return;
    AudioMixer& mixer = Mixer();
    // The mixer ignores id 0, so the first Play needs no check.
    mixer.Stop(main_);
    main_ = mixer.Play(Voice{clip_, OwnVolume(1.0F), pitch_, loop, music}, mixerGroup);
}

void AudioSource::Stop() {
    if (main_ == 0 && shots_.empty()) return;
    AudioMixer& mixer = Mixer();
    mixer.Stop(main_);
    main_ = 0;
    for (const Shot& s : shots_) mixer.Stop(s.id);
    shots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    AudioMixer& mixer = Mixer();
    // Ended shots are dropped here, which keeps the list from growing with every sound played.
    std::erase_if(shots_, [&mixer](const Shot& s) { return !mixer.IsPlaying(s.id); });
    const float scale = std::max(0.0F, volumeScale);
    const VoiceId id = mixer.Play(Voice{clip, OwnVolume(scale), pitch_, false, false}, mixerGroup);
    if (id != 0) shots_.push_back(Shot{id, scale});
}

bool AudioSource::isPlaying() const {
    if (main_ == 0 && shots_.empty()) return false;
    const AudioMixer& mixer = Mixer();
    return mixer.IsPlaying(main_) ||
           std::any_of(shots_.begin(), shots_.end(), [&mixer](const Shot& s) { return mixer.IsPlaying(s.id); });
}

void AudioSource::Start() {
    started_ = true;
    if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
    // The first enable comes before the builder has set the fields; Start plays that one.
    if (started_ && playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
