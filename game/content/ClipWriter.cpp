/*
 * Sums tones and filtered noise into one mono buffer whose length is fixed at construction. Each
 * Add mixes onto what is already there, so sounds may overlap, and whatever runs past the buffer's
 * end is dropped. Noise draws from one shared generator, so the order of noise calls is part of
 * the result. The sum is not limited as it grows; Normalize, run after the last Add, sets the
 * final level.
 */
#include "game/content/ClipWriter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bobblimo {

namespace {
constexpr float kTwoPi = 6.2831853F;
}

// sampleRate_ is declared before samples_, so the clamped rate is ready when the buffer is sized.
// The 0.5 rounds to the nearest sample: 0.1 s at 44100 Hz gives 4410.
ClipWriter::ClipWriter(float seconds, std::uint64_t seed, int sampleRate)
    : sampleRate_(std::max(1000, sampleRate)),
      samples_(static_cast<std::size_t>(std::max(0.0F, seconds) * static_cast<float>(sampleRate_) + 0.5F), 0.0F),
      random_(seed) {}

float ClipWriter::seconds() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

float ClipWriter::Midi(float note) { return 440.0F * std::pow(2.0F, (note - 69.0F) / 12.0F); }

float ClipWriter::Envelope(float t, float length, float attack, float decay) {
    if (t < 0.0F || t >= length) return 0.0F;
    float e = attack > 0.0F ? std::min(1.0F, t / attack) : 1.0F;
    if (decay > 0.0F) e *= std::exp(-std::max(0.0F, t - attack) / decay);
    const float fade = std::min(0.01F, length * 0.25F);
    if (t > length - fade) e *= (length - t) / fade;
    return e;
}

void ClipWriter::Add(const Note& n) {
    const auto rate = static_cast<float>(sampleRate_);
    const auto first = static_cast<std::size_t>(std::max(0.0F, n.start) * rate);
    const auto count = static_cast<std::size_t>(std::max(0.0F, n.length) * rate);
    // An empty note would divide by zero in the glide, and a frequency of zero has no logarithm.
    if (count == 0 || n.freq <= 0.0F) return;
    const float end = n.freqEnd > 0.0F ? n.freqEnd : n.freq;
    // Glide and fade advance by a fixed factor per sample: cheaper than exp() each time.
    const double glide = std::exp(std::log(static_cast<double>(end / n.freq)) / static_cast<double>(count));
    // Brings the level down to 1/e, about 0.37, after `decay` seconds.
    const double fall = n.decay > 0.0F ? std::exp(-1.0 / (static_cast<double>(n.decay) * rate)) : 1.0;
    const float fade = std::min(0.01F, n.length * 0.25F);
    const auto attackSamples = static_cast<std::size_t>(n.attack * rate);
    double f = n.freq;
    double level = 1.0;
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        float fi = static_cast<float>(f);
        if (n.vibrato > 0.0F) fi *= std::exp2(n.vibrato / 12.0F * std::sin(kTwoPi * 6.0F * t));
        phase += static_cast<double>(fi / rate);
        // Wrapped to [0, 1), the phase is the position within one cycle, which the duty test and
        // the triangle and saw formulas rely on.
        phase -= std::floor(phase);
        f *= glide;
        const auto ph = static_cast<float>(phase);
        float v = 0.0F;
        switch (n.wave) {
            case Wave::Sine: v = std::sin(kTwoPi * ph); break;
            case Wave::Square: v = ph < n.duty ? 0.6F : -0.6F; break;
            case Wave::Triangle: v = 4.0F * std::abs(ph - 0.5F) - 1.0F; break;
            case Wave::Saw: v = (2.0F * ph - 1.0F) * 0.6F; break;
        }
        float e = static_cast<float>(level);
        // The level stays at 1 while the ramp rises, so the decay starts counting only when the
        // attack ends.
        if (i < attackSamples) {
            e *= static_cast<float>(i) / static_cast<float>(attackSamples);
        } else {
            level *= fall;
        }
        if (t > n.length - fade) e *= std::max(0.0F, (n.length - t) / fade);
        samples_[first + i] += n.amp * v * e;
    }
}

void ClipWriter::Add(const Noise& n) {
    const auto rate = static_cast<float>(sampleRate_);
    const auto first = static_cast<std::size_t>(std::max(0.0F, n.start) * rate);
    const auto count = static_cast<std::size_t>(std::max(0.0F, n.length) * rate);
    const float end = n.cutoffEnd > 0.0F ? n.cutoffEnd : n.cutoff;
    // The logarithm makes the sweep even in pitch, not in Hz: from 4000 to 1000 Hz it passes 2000
    // halfway.
    const float ratio = std::log(end / n.cutoff);
    // Chamberlin state-variable filter.
    float low = 0.0F;
    float band = 0.0F;
    const float damp = std::clamp(n.resonance, 0.1F, 1.4F);
    float k = 0.0F;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // Sample 0 passes this test, so k is set before the filter first uses it.
        if (i % 16 == 0) {  // the sweep is slow; the coefficient need not change every sample
            const float fc = std::min(n.cutoff * std::exp(ratio * t / n.length), rate * 0.2F);
            k = 2.0F * std::sin(std::numbers::pi_v<float> * fc / rate);
        }
        // One draw per sample written: a longer or an added noise shifts the random values of
        // those after it.
        const float white = random_.Range(-1.0F, 1.0F);
        low += k * band;
        const float high = white - low - damp * band;
        band += k * high;
        const float v = n.lowpass ? low : band;
        samples_[first + i] += n.amp * v * Envelope(t, n.length, n.attack, n.decay);
    }
}

// The partials sit slightly off the exact multiples and die sooner: a 1 s bell at 440 Hz adds
// 884.4 Hz for 0.7 s and 1328.8 Hz for 0.4 s.
void ClipWriter::Bell(float start, float length, float freq, float amp) {
    Add(Note{start, length, freq, 0.0F, amp, Wave::Sine, 0.002F, length * 0.3F});
    Add(Note{start, length * 0.7F, freq * 2.01F, 0.0F, amp * 0.35F, Wave::Sine, 0.002F, length * 0.15F});
    Add(Note{start, length * 0.4F, freq * 3.02F, 0.0F, amp * 0.15F, Wave::Sine, 0.001F, length * 0.08F});
}

void ClipWriter::Normalize(float peak) {
    float loudest = 0.0F;
    for (float v : samples_) loudest = std::max(loudest, std::abs(v));
    // Near silence the gain would be huge or a division by zero.
    if (loudest < 1e-6F) return;
    const float k = peak / loudest;
    for (float& v : samples_) v *= k;
}

}  // namespace bobblimo
