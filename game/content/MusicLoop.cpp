/*
 * Builds the background music by adding notes and noise bursts to a ClipWriter at computed times.
 * The melody is a list of steps in beats, which Write turns into seconds with kBeat, giving each
 * step a lead note and a quieter echo. A second pass goes through the eight bars and fills each
 * with eight eighths of bass and arpeggio, plus hats and kicks. Both passes only add to the
 * writer, so they share nothing but the time line, which has to stay within kSeconds.
 */
#include "game/content/MusicLoop.hpp"

#include <algorithm>
#include <array>

namespace bobblimo {

namespace {

using W = ClipWriter::Wave;
using N = ClipWriter::Note;
using Z = ClipWriter::Noise;

// Times are in beats, so the tempo lives in kBeat alone: beat 9.5 becomes 4.75 s.
struct Step {
    float beat;    // from the start of the loop
    float beats;   // length
    float note;    // MIDI
};

// C, Am, F, G, C, Am, Dm, G: roots in the bass octave and triads for the arpeggio.
constexpr std::array<float, 8> kRoots{48.0F, 45.0F, 41.0F, 43.0F, 48.0F, 45.0F, 50.0F, 43.0F};
// Runs parallel to kRoots: the same bar index picks the root and the triad, so change both
// together.
constexpr std::array<std::array<float, 3>, 8> kChords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                                                       {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}}};

// A step at beat 31.5 or later would leave its echo no room before the end of the loop.
constexpr std::array kMelody{
    Step{0.0F, 1.0F, 72}, Step{1.0F, 0.5F, 76}, Step{1.5F, 0.5F, 79}, Step{2.0F, 1.5F, 76}, Step{3.5F, 0.5F, 74},
    Step{4.0F, 1.0F, 72}, Step{5.0F, 1.0F, 69}, Step{6.0F, 1.5F, 72}, Step{7.5F, 0.5F, 71},
    Step{8.0F, 1.0F, 69}, Step{9.0F, 0.5F, 72}, Step{9.5F, 0.5F, 77}, Step{10.0F, 1.5F, 76}, Step{11.5F, 0.5F, 74},
    Step{12.0F, 1.0F, 74}, Step{13.0F, 0.5F, 71}, Step{13.5F, 0.5F, 74}, Step{14.0F, 2.0F, 79},
    Step{16.0F, 1.0F, 84}, Step{17.0F, 0.5F, 79}, Step{17.5F, 0.5F, 76}, Step{18.0F, 1.5F, 79}, Step{19.5F, 0.5F, 81},
    Step{20.0F, 1.0F, 79}, Step{21.0F, 1.0F, 76}, Step{22.0F, 1.5F, 72}, Step{23.5F, 0.5F, 74},
    Step{24.0F, 1.0F, 77}, Step{25.0F, 0.5F, 74}, Step{25.5F, 0.5F, 72}, Step{26.0F, 1.5F, 69}, Step{27.5F, 0.5F, 71},
    Step{28.0F, 1.0F, 74}, Step{29.0F, 0.5F, 71}, Step{29.5F, 0.5F, 67}, Step{30.0F, 1.75F, 72},
};

}  // namespace

void MusicLoop::Write(ClipWriter& w) {
    for (const Step& s : kMelody) {
        const float at = s.beat * kBeat;
        // Sounding for 92% of the step leaves a small gap, so repeated notes stay distinct: one
        // beat gives 0.46 s of 0.5 s. The last step starts at 15 s and lasts 0.805 s; its echo
        // starts at 15.25 s and is cut to 0.74 s to end at 15.99 s.
        const float len = s.beats * kBeat * 0.92F;
        w.Add(N{at, len, ClipWriter::Midi(s.note), 0.0F, 0.22F, W::Square, 0.005F, 0.6F, 0.25F, s.beats > 1.0F ? 0.12F : 0.0F});
        // A quiet echo an eighth later thickens the lead.
        w.Add(N{at + kBeat * 0.5F, std::min(len, kSeconds - at - kBeat * 0.5F - 0.01F), ClipWriter::Midi(s.note), 0.0F,
                0.06F, W::Triangle, 0.005F, 0.3F});
    }
    for (std::size_t bar = 0; bar < kRoots.size(); ++bar) {
        const float barStart = static_cast<float>(bar) * 4.0F * kBeat;
        for (int e = 0; e < 8; ++e) {
            const float at = barStart + static_cast<float>(e) * kBeat * 0.5F;
            // The root drops an octave, and the third and seventh eighths go up a fifth: in the
            // first bar 48 gives 36, with 43 on those two.
            const float bass = kRoots[bar] - 12.0F + (e % 4 == 2 ? 7.0F : 0.0F);
            w.Add(N{at, kBeat * 0.45F, ClipWriter::Midi(bass), 0.0F, 0.3F, W::Triangle, 0.004F, 0.18F});
            // Eight eighths over three chord notes end on an incomplete group, and the pattern
            // restarts with the bar: 72, 76, 79, 72, 76, 79, 72, 76 for the first one.
            const float arp = kChords[bar][static_cast<std::size_t>(e % 3)] + 12.0F;
            w.Add(N{at, kBeat * 0.22F, ClipWriter::Midi(arp), 0.0F, 0.05F, W::Square, 0.002F, 0.05F, 0.125F});
            // Hats on the off-beats, a soft kick on beats one and three.
            if (e % 2 == 1) w.Add(Z{at, 0.05F, 0.12F, 8000.0F, 0.0F, 0.6F, 0.001F, 0.015F});
            if (e % 4 == 0) w.Add(N{at, 0.12F, 120.0F, 45.0F, 0.35F, W::Sine, 0.001F, 0.05F});
        }
    }
}

}  // namespace bobblimo
