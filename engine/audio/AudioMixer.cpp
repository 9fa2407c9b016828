/*
 * Combines each sound's own volume with the gain of its group and passes the result to the
 * backend. Play records the group and own volume under the backend's id, so later parameter or
 * volume changes can recompute the final level. Entries of finished sounds stay until the next
 * Play or SetFloat sweeps them out.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

// clock_ is declared before backend_, so it is ready when the silent backend is built from it. It
// holds a reference to the engine and must not be called after the engine is gone.
AudioMixer::AudioMixer(Engine& engine)
    : clock_([&engine] { return engine.time().unscaledTime(); }), backend_(std::make_unique<SilentAudioBackend>(clock_)) {}

AudioMixer::~AudioMixer() = default;

float AudioMixer::DecibelsToGain(float decibels) {
    if (std::isnan(decibels) || decibels <= -80.0F) return 0.0F;
    // -20 dB gives 0.1 and 20 dB gives 10, the largest gain.
    return std::pow(10.0F, std::min(decibels, 20.0F) / 20.0F);
}

// An own volume of 0.5 with gain 10 comes to 5 and is capped at 1.
float AudioMixer::Final(float volume, float gain) { return std::clamp(volume * gain, 0.0F, 1.0F); }

void AudioMixer::SetFloat(std::string_view name, float decibels) {
    if (std::isnan(decibels)) {
        Log::Current().Warning("AudioMixer: parameter '" + std::string(name) + "' set to NaN, using -80 dB");
        decibels = -80.0F;
    }
    auto it = parameters_.find(name);
    if (it == parameters_.end()) it = parameters_.emplace(std::string(name), decibels).first;
    it->second = decibels;
    PruneFinished();
    const float gain = DecibelsToGain(decibels);
    for (const auto& [id, t] : voices_)
        if (t.group == name) backend_->SetVolume(id, Final(t.volume, gain));
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    const auto it = parameters_.find(name);
    if (it == parameters_.end()) return std::nullopt;
    return it->second;
}

// Without the parameter GroupGain returns 1, so sounding voices go back to their own volume here.
void AudioMixer::ClearFloat(std::string_view name) {
    if (auto it = parameters_.find(name); it != parameters_.end()) parameters_.erase(it);
    for (const auto& [id, t] : voices_)
        if (t.group == name) backend_->SetVolume(id, Final(t.volume, 1.0F));
}

float AudioMixer::GroupGain(std::string_view group) const {
    if (group.empty()) return 1.0F;
    const auto it = parameters_.find(group);
    return it == parameters_.end() ? 1.0F : DecibelsToGain(it->second);
}

VoiceId AudioMixer::Play(Voice voice, std::string_view group) {
    PruneFinished();
    // Kept without the gain, otherwise a later SetFloat would apply it twice. It may exceed 1: 2
    // with gain 0.25 plays at 0.5.
    const float own = std::max(0.0F, voice.volume);
    voice.volume = Final(own, GroupGain(group));
    const VoiceId id = backend_->Play(voice);
    // An id of 0 means nothing started, so there is nothing to track.
    if (id != 0) voices_[id] = Tracked{std::string(group), own};
    return id;
}

void AudioMixer::Stop(VoiceId id) {
    if (id == 0) return;
    backend_->Stop(id);
    voices_.erase(id);
}

void AudioMixer::SetVoiceVolume(VoiceId id, float volume) {
    const auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.volume = std::max(0.0F, volume);
    backend_->SetVolume(id, Final(it->second.volume, GroupGain(it->second.group)));
}

bool AudioMixer::IsPlaying(VoiceId id) const { return id != 0 && voices_.count(id) != 0 && backend_->IsPlaying(id); }

void AudioMixer::SetPaused(bool paused) { backend_->SetPaused(paused); }

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<SilentAudioBackend>(clock_);
    // The old ids belong to the old backend, so its voices are stopped and forgotten before the
    // new one takes over.
    for (const auto& kv : voices_) backend_->Stop(kv.first);
    voices_.clear();
    backend_ = std::move(backend);
}

void AudioMixer::PruneFinished() {
    std::erase_if(voices_, [this](const auto& kv) { return !backend_->IsPlaying(kv.first); });
}

}  // namespace engine
