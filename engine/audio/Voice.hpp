// One sound a backend is asked to play: the clip and how loud, how fast and whether it repeats.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.hpp"

namespace engine {

/// Names one playing sound in a backend; 0 is "none".
using VoiceId = std::uint64_t;

struct Voice {
    AudioClipPtr clip;
    /// The final linear volume in [0, 1]: source volume, one-shot scale, mute and mixer gain applied.
    float volume = 1.0F;
    float pitch = 1.0F;
    bool loop = false;
    /// Long looped background music; a backend may give it its own channel.
    bool music = false;
};

}  // namespace engine
