/*
 * Turns clips of 16-bit samples into SDL2_mixer chunks and plays them on numbered mixer channels.
 * Open brings up SDL audio and the mixer, then builds the object around the rate and channel count
 * the device really gave. Play gets a converted chunk from ChunkFor, starts it and writes a fresh
 * id into channelVoice_; Stop, SetVolume and IsPlaying find the channel again through that table.
 * An id is good until its channel is stopped or given to another voice, after which calls with it
 * do nothing.
 */
#include "engine/sdl/SdlAudioBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/AudioDrivers.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Must stay inside the range kept back by Mix_ReserveChannels(1), or a request for a free channel
// could hand it to an effect.
constexpr int kMusicChannel = 0;
// Pitch is baked into the chunk, in steps of this fraction, so a few pitches share one chunk.
constexpr float kPitchStep = 0.01F;

/// Linear resampling of `clip` to the device rate and channel count, `pitch` times faster.
std::vector<std::int16_t> Convert(const AudioClip& clip, int rate, int channels, float pitch) {
    const std::vector<std::int16_t>& in = clip.pcm();
    const std::size_t inFrames = clip.frames();
    const int inChannels = clip.channels();
    if (inFrames == 0) return {};
    // Source frames advanced per output frame. A 22050 Hz clip at pitch 1 on a 44100 Hz device
    // gives 0.5, so 100 frames become 200; at pitch 2 the step is 1 and they stay 100.
    const double step = static_cast<double>(clip.sampleRate()) * pitch / rate;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / step);
    std::vector<std::int16_t> out(outFrames * static_cast<std::size_t>(channels), 0);
    auto sampleAt = [&](std::size_t frame, int ch) {
        // A channel the clip lacks falls back to its last one, which is how mono reaches the
        // second speaker.
        const int c = std::min(ch, inChannels - 1);
        return AudioClip::FromPcm(in[frame * static_cast<std::size_t>(inChannels) + static_cast<std::size_t>(c)]);
    };
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double pos = static_cast<double>(f) * step;
        // Both indices stop at the last frame, so the tail blends that frame with itself instead
        // of reading past the buffer.
        const auto i0 = std::min(static_cast<std::size_t>(pos), inFrames - 1);
        const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        const auto t = static_cast<float>(pos - static_cast<double>(i0));
        for (int ch = 0; ch < channels; ++ch) {
            float v = 0.0F;
            // With more than two output channels, a mono or stereo clip fills the first two and
            // leaves the others at 0.
            if (ch < 2 || inChannels > 2) {
                // Mono goes to both speakers; a stereo clip on a mono device is averaged.
                if (channels == 1 && inChannels >= 2) {
                    v = 0.5F * ((sampleAt(i0, 0) + (sampleAt(i1, 0) - sampleAt(i0, 0)) * t) +
                                (sampleAt(i0, 1) + (sampleAt(i1, 1) - sampleAt(i0, 1)) * t));
                } else {
                    v = sampleAt(i0, ch) + (sampleAt(i1, ch) - sampleAt(i0, ch)) * t;
                }
            }
            out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)] = AudioClip::ToPcm(v);
        }
    }
    return out;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
/// On a machine without sound device nodes, SDL is told to skip the drivers that need them.
/// False when no driver is left to try.
bool ChooseDrivers() {
    std::vector<std::string> builtIn;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) builtIn.emplace_back(SDL_GetAudioDriver(i));
    std::error_code error;
    // The error_code overloads do not throw; a path that cannot be checked counts as absent.
    const bool nodes = std::filesystem::exists("/dev/snd", error) || std::filesystem::exists("/dev/dsp", error);
    // The hint also reads SDL_AUDIODRIVER from the environment: a player's choice stands.
    const std::optional<std::string> drivers =
        AudioDriversWithoutDeviceNodes(builtIn, SDL_GetHint(SDL_HINT_AUDIODRIVER) != nullptr, nodes);
    // No value leaves SDL's own driver choice alone, while an empty string means there is nothing
    // to try.
    if (!drivers) return true;
    if (drivers->empty()) return false;
    Log::Current().Info("Audio: no sound device nodes, trying " + *drivers);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers->c_str());
    return true;
}
#else
bool ChooseDrivers() { return true; }
#endif

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int frequency, int channels) {
    const bool ownsSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    // Has to come before SDL_InitSubSystem, which reads the driver hint while it starts.
    if (ownsSubsystem && !ChooseDrivers()) {
        Log::Current().Warning("Audio: no sound devices and no sound server driver, sound is off");
        return nullptr;
    }
    if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Current().Warning(std::string("Audio: no audio device (") + SDL_GetError() + "), sound is off");
        return nullptr;
    }
    // Stereo is asked for whatever `channels` says: that parameter counts voices mixed at once,
    // not speakers.
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Current().Warning(std::string("Audio: cannot open the mixer (") + Mix_GetError() + "), sound is off");
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer may open with another rate or speaker count than asked. Those are accepted and
    // converted to, but Convert writes native 16-bit samples, so another format ends in the
    // failure branch.
    int gotFrequency = frequency;
    Uint16 format = AUDIO_S16SYS;
    int gotChannels = 2;
    Mix_QuerySpec(&gotFrequency, &format, &gotChannels);
    if (format != AUDIO_S16SYS || gotFrequency <= 0 || gotChannels <= 0) {
        Log::Current().Warning("Audio: the device took an unexpected format, sound is off");
        Mix_CloseAudio();
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // At least one channel for music and one for effects.
    const int mixChannels = std::max(2, channels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(ownsSubsystem, gotFrequency, gotChannels, mixChannels));
}

// channelVoice_ is sized from what Mix_AllocateChannels returned, so mixChannels_ must stay
// declared before it. A 0 entry marks a channel without a voice.
SdlAudioBackend::SdlAudioBackend(bool ownsSubsystem, int frequency, int outputChannels, int mixChannels)
    : ownsSubsystem_(ownsSubsystem),
      frequency_(frequency),
      outputChannels_(outputChannels),
      mixChannels_(Mix_AllocateChannels(mixChannels)),
      channelVoice_(static_cast<std::size_t>(std::max(0, mixChannels_)), 0) {
    Mix_ReserveChannels(1);  // channel 0: music
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    chunks_.clear();  // no channel plays any more, so the chunks can go
    Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Pitch loses its sign, is held to 0.05 to 3 and rounded to hundredths: 0.996 and 1.004 both give
// key 100 and share a chunk, 1.006 gives 101. Failures are not cached, so the next call tries
// again.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClipPtr& clip, float pitch) {
    const int pitchKey = static_cast<int>(std::lround(std::clamp(std::abs(pitch), 0.05F, 3.0F) / kPitchStep));
    const auto key = std::make_pair(clip.get(), pitchKey);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk.get();
    Chunk entry;
    entry.clip = clip;
    // Uses the rounded pitch, so the chunk does not depend on which request came first.
    entry.pcm = Convert(*clip, frequency_, outputChannels_, static_cast<float>(pitchKey) * kPitchStep);
    if (entry.pcm.empty()) return nullptr;
    entry.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry.pcm.data()),
                                        static_cast<Uint32>(entry.pcm.size() * sizeof(std::int16_t))));
    if (!entry.chunk) {
        Log::Current().Warning("Audio: cannot make a chunk of '" + clip->name() + "': " + Mix_GetError());
        return nullptr;
    }
    // The vector's buffer does not move when the entry is moved into the map.
    return chunks_.emplace(key, std::move(entry)).first->second.chunk.get();
}

VoiceId SdlAudioBackend::Play(const Voice& voice) {
    if (!voice.clip) return 0;
    Mix_Chunk* chunk = ChunkFor(voice.clip, voice.pitch);
    if (chunk == nullptr) return 0;
    // A one-shot voice marked as music still goes to the pool like an effect.
    const bool music = voice.music && voice.loop;
    if (music) Mix_HaltChannel(kMusicChannel);
    const int channel = Mix_PlayChannel(music ? kMusicChannel : -1, chunk, voice.loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) {
        if (!warnedFull_) Log::Current().Warning("Audio: all channels busy, a sound was dropped");
        warnedFull_ = true;
        return 0;
    }
    // Set on every play because a channel keeps the volume of its previous voice. A volume of 0.5
    // becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(voice.volume, 0.0F, 1.0F) * MIX_MAX_VOLUME)));
    const VoiceId id = ++lastId_;
    channelVoice_[static_cast<std::size_t>(channel)] = id;
    return id;
}

int SdlAudioBackend::ChannelOf(VoiceId id) const {
    // 0 also marks empty slots, so without this test it would match a free channel.
    if (id == 0) return -1;
    const auto it = std::find(channelVoice_.begin(), channelVoice_.end(), id);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void SdlAudioBackend::Stop(VoiceId id) {
    const int channel = ChannelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

void SdlAudioBackend::SetVolume(VoiceId id, float volume) {
    const int channel = ChannelOf(id);
    if (channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME)));
}

// A voice that ended by itself keeps its slot until the channel is reused, so the mixer has to be
// asked too. A paused channel still counts as playing.
bool SdlAudioBackend::IsPlaying(VoiceId id) const {
    const int channel = ChannelOf(id);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace engine
