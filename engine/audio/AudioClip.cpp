#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), channels_(channels) {
    if (sampleRate_ <= 0 || channels_ <= 0) {
        Log::Current().Warning("AudioClip '" + name_ + "': bad sample rate or channel count, using 44100 Hz mono");
        sampleRate_ = 44100;
        channels_ = 1;
    }
    // A trailing partial frame cannot be played.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
    for (float& s : samples_)
        if (!std::isfinite(s)) s = 0.0F;
}

AudioClipPtr AudioClip::Make(std::string name, std::vector<float> samples, int sampleRate, int channels) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate, channels);
}

AudioClipPtr AudioClip::FromInt16(std::string name, std::span<const std::int16_t> samples, int sampleRate,
                                  int channels) {
    std::vector<float> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0F; });
    return Make(std::move(name), std::move(out), sampleRate, channels);
}

AudioClipPtr AudioClip::Silence(std::string name, float seconds, int sampleRate) {
    const auto count = static_cast<std::size_t>(std::max(0.0F, seconds) * static_cast<float>(sampleRate));
    return Make(std::move(name), std::vector<float>(count, 0.0F), sampleRate, 1);
}

float AudioClip::length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }

std::vector<std::int16_t> AudioClip::ToInt16() const {
    std::vector<std::int16_t> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0F, 1.0F) * 32767.0F));
    });
    return out;
}

}  // namespace engine
