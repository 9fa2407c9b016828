// The game's sound effects in one bank that lives for the whole run; every part plays through it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class AudioMixer;
}  // namespace engine

namespace bobblimo {

class SoundBase final : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static inline engine::Ref<SoundBase> Instance;

    engine::AudioMixer* mixer = nullptr;  // carries "soundVolume"
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<Clip> clipsPlaying;

    // Clips, in declaration order.
    Clip click;
    std::vector<Clip> powerup_click;
    Clip powerup_fill;
    std::vector<Clip> combo;
    std::vector<Clip> swish;
    Clip bug;
    Clip bugDissapier;
    Clip pops;
    Clip boiling;
    Clip hit;
    Clip kreakWheel;
    Clip spark;
    Clip winSound;
    Clip gameOver;
    Clip scoringStar;
    Clip scoring;
    Clip alert;
    Clip aplauds;
    Clip OutOfMoves;
    Clip Boom;
    Clip black_hole;
    Clip coins;
    Clip lightning;
    std::vector<Clip> baby;
    std::vector<Clip> character;
    Clip bubble_cannon;
    Clip leaf;
    Clip wave;

    /// Plays once on the bank's source at full volume scale; a missing clip plays nothing.
    void PlaySound(const Clip& clip);
    /// One entry picked uniformly at random.
    void PlaySoundsRandom(const std::vector<Clip>& clips);
    /// Plays unless the same clip was started within the last 0.01 s.
    void PlayLimitSound(const Clip& clip);
    /// Combo clip number `index`, when the bank has it.
    void PlayComboClip(int index);

    void SetVolume(float volume);
    /// The mixer's exposed "soundVolume", in decibels.
    void SetMixerVolume(float decibels);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ForgetAfter(Clip clip);
    /// Silent stand-ins named after each field until the game's own sounds come.
    void FillPlaceholders();
};

}  // namespace bobblimo
