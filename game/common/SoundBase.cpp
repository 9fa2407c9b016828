/*
 * Keeps one shared bank of sound effects, reachable through Instance, and plays clips on the audio
 * source of its own game object. Awake has to run first: it registers the bank, looks up the
 * source and the mixer, and fills clip fields that are still empty with silence. The play methods
 * all end in PlaySound, which drops the request when the clip or the source is missing.
 */
#include "game/common/SoundBase.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"

namespace bobblimo {

void SoundBase::Awake() {
    if (!Instance) {
        Instance = this;
    } else if (Instance.get() != this) {
        engine().Destroy(gameObject());
    }
    engine().DontDestroyOnLoad(gameObject());
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    mixer = &engine().Service<engine::AudioMixer>();
    FillPlaceholders();
}

void SoundBase::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the bank still in use.
    if (Instance.get() == this) Instance.reset();
}

void SoundBase::FillPlaceholders() {
    // Every placeholder is the same short silence under its own name: one set of samples.
    const engine::AudioClipPtr silence = engine::AudioClip::Silence("silence", 0.05F);
    // Fills only a null clip, so one assigned before Awake is kept.
    auto one = [&silence](Clip& clip, const char* name) {
        if (!clip) clip = engine::AudioClip::Renamed(*silence, name);
    };
    // Tops the list up to count and numbers new clips by position: a combo list already holding 3
    // clips gains "combo3" and "combo4".
    auto many = [&silence](std::vector<Clip>& clips, const char* name, int count) {
        for (int i = static_cast<int>(clips.size()); i < count; ++i)
            clips.push_back(engine::AudioClip::Renamed(*silence, std::string(name) + std::to_string(i)));
    };
    one(click, "click");
    many(powerup_click, "powerup_click", 2);
    one(powerup_fill, "powerup_fill");
    many(combo, "combo", 5);
    many(swish, "swish", 2);
    one(bug, "bug");
    one(bugDissapier, "bugDissapier");
    one(pops, "pops");
    one(boiling, "boiling");
    one(hit, "hit");
    one(kreakWheel, "kreakWheel");
    one(spark, "spark");
    one(winSound, "winSound");
    one(gameOver, "gameOver");
    one(scoringStar, "scoringStar");
    one(scoring, "scoring");
    one(alert, "alert");
    one(aplauds, "aplauds");
    one(OutOfMoves, "OutOfMoves");
    one(Boom, "Boom");
    one(black_hole, "black_hole");
    one(coins, "coins");
    one(lightning, "lightning");
    many(baby, "baby", 2);
    many(character, "character", 2);
    one(bubble_cannon, "bubble_cannon");
    one(leaf, "leaf");
    one(wave, "wave");
}

void SoundBase::PlaySound(const Clip& clip) {
    if (!clip || !audioSource) return;
    audioSource->PlayOneShot(clip, 1.0F);
}

void SoundBase::PlaySoundsRandom(const std::vector<Clip>& clips) {
    if (clips.empty()) return;
    PlaySound(clips[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(clips.size())))]);
}

void SoundBase::PlayLimitSound(const Clip& clip) {
    // Clips match by pointer, not by name or samples, so two Clip objects with the same sound do
    // not limit each other.
    if (!clip || std::find(clipsPlaying.begin(), clipsPlaying.end(), clip) != clipsPlaying.end()) return;
    clipsPlaying.push_back(clip);
    PlaySound(clip);
    StartCoroutine(ForgetAfter(clip));
}

// Takes the clip by value because the coroutine resumes later, when a reference from the caller
// may no longer be valid.
engine::Routine SoundBase::ForgetAfter(Clip clip) {
    co_await engine::WaitForSeconds{0.01F};
    clipsPlaying.erase(std::remove(clipsPlaying.begin(), clipsPlaying.end(), clip), clipsPlaying.end());
}

void SoundBase::PlayComboClip(int index) {
    if (index < 0 || index >= static_cast<int>(combo.size())) return;
    PlaySound(combo[static_cast<std::size_t>(index)]);
}

void SoundBase::SetVolume(float volume) {
    if (audioSource) audioSource->SetVolume(volume);
}

void SoundBase::SetMixerVolume(float decibels) {
    if (mixer != nullptr) mixer->SetFloat("soundVolume", decibels);
}

}  // namespace bobblimo
