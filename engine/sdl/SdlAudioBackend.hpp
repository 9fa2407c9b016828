// Plays the mixer's voices through SDL2_mixer: one chunk per clip, a channel per voice, a channel kept for music.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

/// Main thread only. Clips are converted once (per pitch) to the device format and kept while the
/// backend lives; the game's clip set is small and fixed. A looped music voice plays on channel 0,
/// which is kept out of the pool, so effects never cut the music off.
class SdlAudioBackend final : public AudioBackend {
public:
    /// Opens the audio device; nullptr (logged) when there is none, so the caller keeps the
    /// silent backend. Initialises SDL's audio part if nobody has.
    static std::unique_ptr<SdlAudioBackend> Open(int frequency = 44100, int channels = 24);
    ~SdlAudioBackend() override;

    VoiceId Play(const Voice& voice) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    [[nodiscard]] bool IsPlaying(VoiceId id) const override;
    void SetPaused(bool paused) override;

    [[nodiscard]] int deviceFrequency() const { return frequency_; }
    [[nodiscard]] int deviceChannels() const { return outputChannels_; }
    [[nodiscard]] std::size_t cachedChunks() const { return chunks_.size(); }

private:
    SdlAudioBackend(bool ownsSubsystem, int frequency, int outputChannels, int mixChannels);
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    struct Chunk {
        AudioClipPtr clip;              // keeps the key's address from being reused
        std::vector<std::int16_t> pcm;  // the chunk plays straight from this buffer
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    };
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch);
    [[nodiscard]] int ChannelOf(VoiceId id) const;

    bool ownsSubsystem_;
    int frequency_;
    int outputChannels_;
    int mixChannels_;
    std::map<std::pair<const AudioClip*, int>, Chunk> chunks_;
    std::vector<VoiceId> channelVoice_;  // which voice each mixer channel was last given
    VoiceId lastId_ = 0;
    bool warnedFull_ = false;
};

}  // namespace engine
