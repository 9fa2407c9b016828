/*
 * Turns float or 16-bit samples into one shared, unchanging PCM buffer. Both constructors pass
 * their samples through Checked, which also replaces a bad rate or channel count, so frames() and
 * length() can divide by those fields. The factories end in a constructor, except Renamed, which
 * copies an existing clip.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

std::int16_t AudioClip::ToPcm(float s) {
    // NaN would pass through the clamp and has no defined rounding; infinities also become 0, not
    // full scale.
    if (!std::isfinite(s)) return 0;
    // 0.5 scales to 16383.5 and rounds to 16384; -1 gives -32767, so -32768 is never produced
    // here.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0F, 1.0F) * 32767.0F));
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm);
    pcm_ = std::make_shared<const std::vector<std::int16_t>>(Checked(std::move(pcm)));
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> pcm, int sampleRate, int channels)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels) {
    // Assigned in the body because Checked reads the rate and channels, which are declared after
    // pcm_ and so initialised later.
    pcm_ = std::make_shared<const std::vector<std::int16_t>>(Checked(std::move(pcm)));
}

// Five stereo samples are cut to four, two whole frames.
std::vector<std::int16_t> AudioClip::Checked(std::vector<std::int16_t> pcm) {
    if (sampleRate_ <= 0 || channels_ <= 0) {
        Log::Current().Warning("AudioClip '" + name_ + "': bad sample rate or channel count, using 44100 Hz mono");
        sampleRate_ = 44100;
        channels_ = 1;
    }
    // A trailing partial frame cannot be played.
    pcm.resize(pcm.size() - pcm.size() % static_cast<std::size_t>(channels_));
    return pcm;
}

AudioClipPtr AudioClip::Renamed(const AudioClip& clip, std::string name) {
    // The copy stays non-const until its name is set; copying the pointer shares the samples.
    auto copy = std::make_shared<AudioClip>(clip);
    copy->name_ = std::move(name);
    return copy;
}

AudioClipPtr AudioClip::Make(std::string name, std::vector<float> samples, int sampleRate, int channels) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate, channels);
}

AudioClipPtr AudioClip::FromInt16(std::string name, std::span<const std::int16_t> samples, int sampleRate,
                                  int channels) {
    return std::make_shared<const AudioClip>(
        std::move(name), std::vector<std::int16_t>(samples.begin(), samples.end()), sampleRate, channels);
}

AudioClipPtr AudioClip::Silence(std::string name, float seconds, int sampleRate) {
    // A negative length gives an empty clip; 0.5 seconds at 44100 gives 22050 zeros.
    const auto count = static_cast<std::size_t>(std::max(0.0F, seconds) * static_cast<float>(sampleRate));
    return std::make_shared<const AudioClip>(std::move(name), std::vector<std::int16_t>(count, 0), sampleRate);
}

std::vector<float> AudioClip::samples() const {
    std::vector<float> out(pcm_->size());
    std::transform(pcm_->begin(), pcm_->end(), out.begin(), FromPcm);
    return out;
}

// Counts frames, not samples: 88200 stereo samples at 44100 Hz last one second.
float AudioClip::length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }

}  // namespace engine
