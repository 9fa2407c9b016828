// A sound held in memory as PCM samples, made in code or loaded, shared by the sources that play it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Samples are interleaved floats in [-1, 1]. A clip never changes after it is made, so sources
/// and backends share it through a shared_ptr<const AudioClip>.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100, int channels = 1);
    /// Converts 16-bit PCM to floats.
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, std::span<const std::int16_t> samples,
                                                      int sampleRate = 44100, int channels = 1);
    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples, int sampleRate = 44100,
                                                 int channels = 1);
    /// A clip of `seconds` of silence, for tests and placeholders.
    static std::shared_ptr<const AudioClip> Silence(std::string name, float seconds, int sampleRate = 44100);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] const std::vector<float>& samples() const { return samples_; }
    [[nodiscard]] std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Length in seconds at normal pitch.
    [[nodiscard]] float length() const;
    [[nodiscard]] float duration() const { return length(); }
    /// The samples as 16-bit PCM, clipped to the range.
    [[nodiscard]] std::vector<std::int16_t> ToInt16() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    int channels_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
