// Writes the background music: a cheerful 16-second chiptune loop (melody, bass, arpeggio, hats).
#pragma once

#include "game/content/ClipWriter.hpp"

namespace bobblimo {

class MusicLoop {
public:
    /// Eight bars of 4/4 at 120 beats per minute.
    static constexpr float kSeconds = 16.0F;
    static constexpr float kBeat = 0.5F;

    /// Every note ends before the loop does, so it repeats without a seam.
    static void Write(ClipWriter& writer);
};

}  // namespace bobblimo
