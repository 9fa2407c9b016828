/*
 * Takes one AudioSource through one-shots, a looping main clip, mute, stop, deactivation and
 * destruction, and checks the PCM conversion of clips. The silent backend offers two views that
 * the tests compare: played() keeps a record of the sounds started, while playingCount() tells how
 * many still sound. Tests let time pass by stepping the engine.
 */
#include <gtest/gtest.h>

#include "tests/engine/audio/AudioFixture.hpp"

namespace engine {
namespace {

using testing::AudioFixture;

TEST(AudioSourcePlayback, OneShotIsRecordedWithScaledVolumeAndEndsWithItsClip) {
    AudioFixture f;
    f.source.SetVolume(0.8F);
    // The scale multiplies the source volume, 0.8 * 0.5 = 0.4; the next call gives none and keeps
    // 0.8.
    f.source.PlayOneShot(f.pop, 0.5F);
    f.source.PlayOneShot(f.pop);
    ASSERT_EQ(f.silent.played().size(), 2U);
    EXPECT_EQ(f.silent.played()[0].clip, "pop");
    EXPECT_FLOAT_EQ(f.silent.played()[0].volume, 0.4F);
    EXPECT_FLOAT_EQ(f.silent.played()[1].volume, 0.8F);
    EXPECT_FALSE(f.silent.played()[0].loop);
    EXPECT_TRUE(f.source.isPlaying());
    // 0.6 s is 36 frames at 60 per second, which passes the end of the 0.5 s clip.
    f.RunSeconds(0.6F);
    EXPECT_FALSE(f.source.isPlaying());
    EXPECT_EQ(f.silent.playingCount(), 0);
}

TEST(AudioSourcePlayback, MissingClipPlaysNothing) {
    AudioFixture f;
    f.source.PlayOneShot(nullptr);
    f.source.Play();
    EXPECT_TRUE(f.silent.played().empty());
    EXPECT_FALSE(f.source.isPlaying());
}

TEST(AudioSourcePlayback, MutedSourcePlaysSilentlyAndUnmutesWhilePlaying) {
    AudioFixture f;
    f.source.SetMute(true);
    f.source.PlayOneShot(f.pop);
    EXPECT_FLOAT_EQ(f.Last().volume, 0.0F);
    EXPECT_TRUE(f.source.isPlaying());
    const VoiceId id = f.Last().id;
    // The muted sound kept its voice, so unmuting must reach that same id.
    f.source.SetMute(false);
    EXPECT_FLOAT_EQ(f.silent.VolumeOf(id), 1.0F);
}

TEST(AudioSourcePlayback, LoopKeepsPlayingUntilStopped) {
    AudioFixture f;
    f.source.SetClip(f.music);
    f.source.loop = true;
    f.source.Play();
    f.RunSeconds(3.0F);  // six times the clip
    EXPECT_TRUE(f.source.isPlaying());
    EXPECT_TRUE(f.Last().loop);
    f.source.Stop();
    EXPECT_FALSE(f.source.isPlaying());
}

TEST(AudioSourcePlayback, PlayRestartsTheMainClipInsteadOfLayering) {
    AudioFixture f;
    f.source.SetClip(f.music);
    f.source.loop = true;
    f.source.Play();
    f.source.Play();
    // Both starts are recorded, but the second took the place of the first voice.
    EXPECT_EQ(f.silent.CountPlayed("music"), 2);
    EXPECT_EQ(f.silent.playingCount(), 1);
}

TEST(AudioSourcePlayback, DeactivatingStopsAndPlayOnAwakeRestarts) {
    AudioFixture f;
    f.source.SetClip(f.music);
    f.source.loop = true;
    f.source.playOnAwake = true;
    EXPECT_TRUE(f.silent.played().empty());  // fields are set after creation; Start plays
    f.engine.Step();
    EXPECT_TRUE(f.source.isPlaying());
    f.source.gameObject().SetActive(false);
    EXPECT_FALSE(f.source.isPlaying());
    // Playing resumes without another Step, as soon as the object is active again; this is the
    // second of the two starts counted below.
    f.source.gameObject().SetActive(true);
    EXPECT_TRUE(f.source.isPlaying());
    EXPECT_EQ(f.silent.CountPlayed("music"), 2);
}

TEST(AudioSourcePlayback, DestroyedSourceFallsSilent) {
    AudioFixture f;
    f.source.SetClip(f.music);
    f.source.loop = true;
    f.source.Play();
    f.engine.Destroy(f.source.gameObject());
    // Destruction waits for the end of the frame, so one Step is needed before the voice is gone.
    f.engine.Step();
    EXPECT_EQ(f.silent.playingCount(), 0);
}

TEST(AudioClipPcm, Int16RoundTripsAndOddSampleCountsAreTrimmed) {
    // Five samples in two channels make two whole frames; the fifth sample is dropped, leaving 2 /
    // 8000 s.
    const std::vector<std::int16_t> pcm{0, 16384, -32768, 32767, 5};
    const auto clip = AudioClip::FromInt16("x", pcm, 8000, 2);
    EXPECT_EQ(clip->frames(), 2U);
    EXPECT_FLOAT_EQ(clip->length(), 2.0F / 8000.0F);
    const auto back = clip->ToInt16();
    ASSERT_EQ(back.size(), 4U);
    EXPECT_EQ(back[0], 0);
    // Kept as they came: nothing is lost on the way through.
    EXPECT_EQ(back[1], 16384);
    EXPECT_EQ(back[2], -32768);
    EXPECT_EQ(back[3], 32767);
    // As floats they stay within [-1, 1].
    const auto floats = clip->samples();
    EXPECT_FLOAT_EQ(floats[2], -1.0F);
    // 32767 / 32768 is about 0.99997 and would fail here, so the positive peak must reach full
    // scale just as -32768 does.
    EXPECT_FLOAT_EQ(floats[3], 1.0F);
}

}  // namespace
}  // namespace engine
