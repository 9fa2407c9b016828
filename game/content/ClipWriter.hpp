// A tiny synthesiser that writes tones and filtered noise into a mono buffer of fixed length.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.hpp"

namespace bobblimo {

class ClipWriter {
public:
    enum class Wave { Sine, Square, Triangle, Saw };

    struct Note {
        float start = 0.0F;    // seconds
        float length = 0.1F;   // seconds, release included
        float freq = 440.0F;   // Hz at the start
        float freqEnd = 0.0F;  // Hz at the end (exponential glide); 0 keeps `freq`
        float amp = 0.5F;
        Wave wave = Wave::Sine;
        float attack = 0.004F;  // seconds
        float decay = 0.0F;     // time constant of the exponential fade; 0 holds the level
        float duty = 0.5F;      // square waves only
        float vibrato = 0.0F;   // depth in semitones, at 6 Hz
    };

    struct Noise {
        float start = 0.0F;
        float length = 0.1F;
        float amp = 0.5F;
        float cutoff = 2000.0F;     // band centre in Hz at the start
        float cutoffEnd = 0.0F;     // at the end; 0 keeps `cutoff`
        float resonance = 0.7F;     // 0.1 (narrow) … 1.4 (wide)
        float attack = 0.002F;
        float decay = 0.0F;
        bool lowpass = false;       // low-passed instead of band-passed
    };

    /// A silent buffer of `seconds`; `seed` fixes the noise so every run sounds the same.
    explicit ClipWriter(float seconds, std::uint64_t seed = 1, int sampleRate = 44100);

    void Add(const Note& note);
    void Add(const Noise& noise);
    /// A plucked-bell tone: the note plus two soft upper partials.
    void Bell(float start, float length, float freq, float amp);
    /// Scales so the loudest sample is `peak`; a silent buffer is left alone.
    void Normalize(float peak);

    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    [[nodiscard]] float seconds() const;
    [[nodiscard]] const std::vector<float>& samples() const { return samples_; }
    [[nodiscard]] std::vector<float> Take() { return std::move(samples_); }

    /// Frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float Midi(float note);

private:
    /// Envelope at `t` seconds into a sound of `length`; ends in a short fade so nothing clicks.
    static float Envelope(float t, float length, float attack, float decay);

    int sampleRate_;
    std::vector<float> samples_;
    engine::Random random_;
};

}  // namespace bobblimo
