// A sound held in memory as PCM samples, made in code or loaded, shared by the sources that play it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Samples are interleaved, kept as 16-bit PCM (what the device plays; half the memory of
/// floats) and handed out as floats in [-1, 1]. A clip never changes after it is made, so sources
/// and backends share it through a shared_ptr<const AudioClip>.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100, int channels = 1);
    AudioClip(std::string name, std::vector<std::int16_t> pcm, int sampleRate = 44100, int channels = 1);
    /// Keeps 16-bit PCM as it is.
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, std::span<const std::int16_t> samples,
                                                      int sampleRate = 44100, int channels = 1);
    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples, int sampleRate = 44100,
                                                 int channels = 1);
    /// A clip of `seconds` of silence, for tests and placeholders.
    static std::shared_ptr<const AudioClip> Silence(std::string name, float seconds, int sampleRate = 44100);
    /// The same sound under another name, sharing its samples (placeholders of one silence).
    static std::shared_ptr<const AudioClip> Renamed(const AudioClip& clip, std::string name);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    [[nodiscard]] int channels() const { return channels_; }
    /// The samples as floats (a copy).
    [[nodiscard]] std::vector<float> samples() const;
    /// The samples as kept.
    [[nodiscard]] const std::vector<std::int16_t>& pcm() const { return *pcm_; }
    [[nodiscard]] std::size_t frames() const { return pcm_->size() / static_cast<std::size_t>(channels_); }
    /// Length in seconds at normal pitch.
    [[nodiscard]] float length() const;
    [[nodiscard]] float duration() const { return length(); }
    /// The samples as 16-bit PCM.
    [[nodiscard]] std::vector<std::int16_t> ToInt16() const { return *pcm_; }

    /// A float sample as kept: clipped to [-1, 1], 32767 steps each way.
    static std::int16_t ToPcm(float s);
    static float FromPcm(std::int16_t s) { return std::max(-1.0F, static_cast<float>(s) / 32767.0F); }

private:
    /// Checks the rate and channels and trims a trailing partial frame; returns the samples kept.
    std::vector<std::int16_t> Checked(std::vector<std::int16_t> pcm);

    std::string name_;
    std::shared_ptr<const std::vector<std::int16_t>> pcm_;  // shared by renamed copies
    int sampleRate_;
    int channels_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
