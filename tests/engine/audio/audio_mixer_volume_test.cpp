/*
 * Checks how a mixer parameter in decibels turns into a linear gain, and how that gain reaches
 * sounds both when they start and while they play. The engine tests each build a fresh
 * AudioFixture, tie the source to a parameter through mixerGroup, set that parameter and read the
 * resulting volume back from the silent backend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/audio/AudioFixture.hpp"

namespace engine {
namespace {

using testing::AudioFixture;

TEST(AudioMixerVolume, DecibelsMapToLinearGain) {
    struct Row {
        float dB;
        float gain;
    };
    // Gain is 10^(dB/20): -20 dB gives 0.1. A NaN result would fail EXPECT_NEAR, so the last row
    // demands a real 0.
    for (const Row r : {Row{0.0F, 1.0F}, Row{-6.0206F, 0.5F}, Row{-20.0F, 0.1F}, Row{-80.0F, 0.0F}, Row{-200.0F, 0.0F},
                        Row{std::numeric_limits<float>::quiet_NaN(), 0.0F}}) {
        EXPECT_NEAR(AudioMixer::DecibelsToGain(r.dB), r.gain, 1e-4F) << r.dB;
    }
}

TEST(AudioMixerVolume, ParameterScalesTheEffectiveVolumeOfItsGroup) {
    AudioFixture f;
    f.source.mixerGroup = "soundVolume";
    f.source.SetVolume(0.5F);
    f.mixer.SetFloat("soundVolume", 0.0F);
    f.source.PlayOneShot(f.pop);
    EXPECT_FLOAT_EQ(f.Last().volume, 0.5F);

    // Source volume times gain, 0.5 * 0. The check rejects 0.5 * 0.0001, so -80 dB must be exact
    // silence.
    f.mixer.SetFloat("soundVolume", -80.0F);
    f.source.PlayOneShot(f.pop);
    EXPECT_FLOAT_EQ(f.Last().volume, 0.0F);
    ASSERT_TRUE(f.mixer.GetFloat("soundVolume").has_value());
    EXPECT_FLOAT_EQ(*f.mixer.GetFloat("soundVolume"), -80.0F);
    EXPECT_FALSE(f.mixer.GetFloat("never set").has_value());
}

TEST(AudioMixerVolume, ChangingTheParameterReachesSoundsAlreadyPlaying) {
    AudioFixture f;
    f.source.mixerGroup = "soundVolume";
    f.source.SetClip(f.music);
    f.source.loop = true;
    f.source.Play();
    // Last() is the newest sound, so this id must be taken before the other source plays.
    const VoiceId inGroup = f.Last().id;
    auto& other = f.engine.CreateObject("music").AddComponent<AudioSource>();
    other.SetClip(f.music);
    other.loop = true;
    other.Play();
    const VoiceId outside = f.Last().id;

    f.mixer.SetFloat("soundVolume", -80.0F);
    EXPECT_FLOAT_EQ(f.silent.VolumeOf(inGroup), 0.0F);
    EXPECT_FLOAT_EQ(f.silent.VolumeOf(outside), 1.0F);
    // The game switches sound back on with +1 dB; the final volume never passes 1.
    f.mixer.SetFloat("soundVolume", 1.0F);
    EXPECT_FLOAT_EQ(f.silent.VolumeOf(inGroup), 1.0F);
}

}  // namespace
}  // namespace engine
