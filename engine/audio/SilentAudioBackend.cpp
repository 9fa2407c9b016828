/*
 * Simulates playback with a clock alone: Play works out when a voice would end, and IsPlaying
 * compares that with Now. Ended voices stay in live_ until Stop erases them, so VolumeOf still
 * answers for them. Paused time is taken out of Now, which lets stored end times stand unchanged.
 */
#include "engine/audio/SilentAudioBackend.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"

namespace engine {

SilentAudioBackend::SilentAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

double SilentAudioBackend::Now() const {
    // Time spent paused does not count towards a voice's length.
    const double raw = clock_ ? clock_() : 0.0;
    // Paused at 10, Now stays at 10; resuming at 15 adds 5 to pausedTotal_, and Now goes on from
    // 10.
    return (paused_ ? pausedAt_ : raw) - pausedTotal_;
}

VoiceId SilentAudioBackend::Play(const Voice& voice) {
    if (!voice.clip) {
        Log::Current().Warning("SilentAudioBackend: play without a clip ignored");
        return 0;
    }
    // Incrementing first makes the first id 1 and keeps 0 for a refused play.
    const VoiceId id = ++lastId_;
    const double now = Now();
    // The floor avoids dividing by zero, and the sign is ignored: a 2 s clip lasts 1 s at pitch
    // -2.
    const float pitch = std::abs(voice.pitch) < 1e-3F ? 1e-3F : std::abs(voice.pitch);
    const double end =
        voice.loop ? std::numeric_limits<double>::infinity() : now + static_cast<double>(voice.clip->length() / pitch);
    live_[id] = Live{end, voice.volume};
    played_.push_back(PlayedSound{id, voice.clip->name(), voice.volume, voice.pitch, voice.loop, voice.music, now});
    return id;
}

void SilentAudioBackend::Stop(VoiceId id) { live_.erase(id); }

void SilentAudioBackend::SetVolume(VoiceId id, float volume) {
    if (auto it = live_.find(id); it != live_.end()) it->second.volume = volume;
}

bool SilentAudioBackend::IsPlaying(VoiceId id) const {
    const auto it = live_.find(id);
    // A zero-length clip still counts as playing in the frame it started.
    return it != live_.end() && Now() <= it->second.endTime;
}

void SilentAudioBackend::SetPaused(bool paused) {
    // A repeated pause would move pausedAt_ forward, and a repeated resume would subtract the same
    // gap twice.
    if (paused == paused_) return;
    const double raw = clock_ ? clock_() : 0.0;
    if (paused) {
        pausedAt_ = raw;
    } else {
        pausedTotal_ += raw - pausedAt_;
    }
    paused_ = paused;
}

int SilentAudioBackend::CountPlayed(const std::string& clipName) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clipName; }));
}

float SilentAudioBackend::VolumeOf(VoiceId id) const {
    const auto it = live_.find(id);
    return it == live_.end() ? 0.0F : it->second.volume;
}

int SilentAudioBackend::playingCount() const {
    return static_cast<int>(
        std::count_if(live_.begin(), live_.end(), [this](const auto& kv) { return IsPlaying(kv.first); }));
}

}  // namespace engine
