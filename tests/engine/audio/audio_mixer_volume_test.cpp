/*
 * Checks how a mixer parameter in decibels becomes a linear gain and scales the voices of the
 * group that bears its name. The volume tests play clips through the fixture's source and read the
 * resulting volumes from the silent backend, both for new sounds and for loops already running.
 * The last test swaps in a recording backend and then null, to see which voices are stopped and
 * what plays afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "tests/engine/audio/AudioFixture.hpp"

namespace engine {
namespace {

using testing::AudioFixture;

TEST(AudioMixerVolume, DecibelsMapToLinearGain) {
    struct Row {
        float dB;
        float gain;
    };
    // Gain is 10^(dB/20), so -20 dB gives 0.1 and -6.0206 dB gives 0.5. From -80 dB down it counts
    // as silence, and NaN must give silence too.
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

    f.mixer.SetFloat("soundVolume", -80.0F);
    f.source.PlayOneShot(f.pop);
    EXPECT_FLOAT_EQ(f.Last().volume, 0.0F);
    ASSERT_TRUE(f.mixer.GetFloat("soundVolume").has_value());
    // The parameter reads back in decibels as it was set, not as a gain.
    EXPECT_FLOAT_EQ(*f.mixer.GetFloat("soundVolume"), -80.0F);
    EXPECT_FALSE(f.mixer.GetFloat("never set").has_value());
}

TEST(AudioMixerVolume, ChangingTheParameterReachesSoundsAlreadyPlaying) {
    AudioFixture f;
    f.source.mixerGroup = "soundVolume";
    f.source.SetClip(f.music);
    f.source.loop = true;
    f.source.Play();
    // Last() is the newest sound played, so the id has to be taken before the other source plays.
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
    // +1 dB alone would be a gain of about 1.12.
    EXPECT_FLOAT_EQ(f.silent.VolumeOf(inGroup), 1.0F);
}

// Tells what it was asked to stop after it is gone: a swapped-out backend does not outlive the swap.
class StopRecorder final : public AudioBackend {
public:
    explicit StopRecorder(std::shared_ptr<std::vector<VoiceId>> stopped) : stopped_(std::move(stopped)) {}
    VoiceId Play(const Voice&) override { return ++last_; }
    void Stop(VoiceId id) override { stopped_->push_back(id); }
    void SetVolume(VoiceId, float) override {}
    // Ids count up from 1, so 0 is never a voice; a stopped voice still reads as playing here,
    // since Stop only records.
    [[nodiscard]] bool IsPlaying(VoiceId id) const override { return id != 0 && id <= last_; }
    void SetPaused(bool) override {}

private:
    std::shared_ptr<std::vector<VoiceId>> stopped_;
    VoiceId last_ = 0;
};

// The game puts its own backend in after the start and the silent one back before the window goes.
TEST(AudioMixerBackend, AReplacedBackendHasItsVoicesStoppedAndNullMeansSilenceAgain) {
    AudioFixture f;
    const auto stopped = std::make_shared<std::vector<VoiceId>>();
    f.mixer.SetBackend(std::make_unique<StopRecorder>(stopped));
    f.source.SetClip(f.music);
    f.source.loop = true;
    f.source.Play();
    const VoiceId music = 1;  // the recorder's first voice
    ASSERT_TRUE(f.mixer.IsPlaying(music));

    f.mixer.SetBackend(nullptr);
    EXPECT_EQ(*stopped, std::vector<VoiceId>{music});
    f.source.PlayOneShot(f.pop);
    // Asked of the mixer afresh, because f.silent refers to the backend that the first swap
    // replaced.
    const auto& silence = dynamic_cast<SilentAudioBackend&>(f.mixer.backend());
    EXPECT_EQ(silence.CountPlayed("pop"), 1);
}

}  // namespace
}  // namespace engine
