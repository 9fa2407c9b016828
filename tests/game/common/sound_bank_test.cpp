// The sound bank: one instance for the run, every clip named, and the once-per-moment rule.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/core/Engine.hpp"
#include "game/common/SoundBase.hpp"

namespace bobblimo {
namespace {

// Each test gets a new engine with one bank on it, and a backend that makes no sound but records
// what was played, so plays can be counted by clip name.
class SoundBank : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>();
        engine_->log().SetEchoToStderr(false);
        engine::GameObject& obj = engine_->CreateObject("SoundBase");
        // The source goes on before the bank, so it is already on the object when the bank starts.
        obj.AddComponent<engine::AudioSource>();
        bank_ = &obj.AddComponent<SoundBase>();
        // One frame lets the bank start up; the tests rely on its Instance and clips being ready.
        engine_->Step();
    }
    // The engine owns the objects, so bank_ must not be used after this.
    void TearDown() override { engine_.reset(); }
    engine::SilentAudioBackend& Backend() {
        // The cast is to a reference, so another kind of backend would throw std::bad_cast instead
        // of giving a null pointer.
        return dynamic_cast<engine::SilentAudioBackend&>(engine_->Service<engine::AudioMixer>().backend());
    }

    std::unique_ptr<engine::Engine> engine_;
    SoundBase* bank_ = nullptr;
};

TEST_F(SoundBank, TheFirstBankIsTheOneForTheRunAndSurvivesSceneLoads) {
    EXPECT_EQ(SoundBase::Instance.get(), bank_);
    engine::GameObject& other = engine_->CreateObject("SoundBase2");
    other.AddComponent<engine::AudioSource>();
    other.AddComponent<SoundBase>();
    // The second bank is gone only after a frame has run.
    engine_->Step();
    EXPECT_EQ(SoundBase::Instance.get(), bank_);
    EXPECT_EQ(engine_->Find("SoundBase2"), nullptr) << "a second bank removes itself";

    engine_->scenes().Register("empty", [](engine::Scene&) {});
    engine_->scenes().LoadScene("empty");
    engine_->Step();
    EXPECT_EQ(SoundBase::Instance.get(), bank_);
    EXPECT_TRUE(bank_->audioSource);
}

TEST_F(SoundBank, EveryClipHasAStandIn) {
    for (const SoundBase::Clip* clip :
         {&bank_->click, &bank_->powerup_fill, &bank_->bug, &bank_->bugDissapier, &bank_->pops, &bank_->boiling,
          &bank_->hit, &bank_->kreakWheel, &bank_->spark, &bank_->winSound, &bank_->gameOver, &bank_->scoringStar,
          &bank_->scoring, &bank_->alert, &bank_->aplauds, &bank_->OutOfMoves, &bank_->Boom, &bank_->black_hole,
          &bank_->coins, &bank_->lightning, &bank_->bubble_cannon, &bank_->leaf, &bank_->wave})
        EXPECT_TRUE(*clip);
    EXPECT_GE(bank_->combo.size(), 5U);
    EXPECT_FALSE(bank_->swish.empty());
    EXPECT_FALSE(bank_->powerup_click.empty());
    EXPECT_FALSE(bank_->baby.empty());
    EXPECT_FALSE(bank_->character.empty());
}

TEST_F(SoundBank, LimitSoundPlaysOnceInOneMoment) {
    // No frame passes between these three calls, so they fall in the same moment: the repeated hit
    // is dropped and pops is judged by itself.
    bank_->PlayLimitSound(bank_->hit);
    bank_->PlayLimitSound(bank_->hit);
    bank_->PlayLimitSound(bank_->pops);
    EXPECT_EQ(Backend().CountPlayed("hit"), 1);
    EXPECT_EQ(Backend().CountPlayed("pops"), 1) << "another clip in the same frame plays";
    engine_->Step(0.02F);
    bank_->PlayLimitSound(bank_->hit);
    EXPECT_EQ(Backend().CountPlayed("hit"), 2) << "0.02 s later it plays again";
    // Only the latest hit is still listed; the entries of the earlier moment have been cleared, so
    // the list does not grow.
    EXPECT_EQ(bank_->clipsPlaying.size(), 1U);
}

TEST_F(SoundBank, PlaySoundMixesAndSkipsMissingClips) {
    // Unlike PlayLimitSound, this call has no once-per-moment rule, so both hits count and the
    // null clip adds nothing to the total of 2.
    bank_->PlaySound(bank_->hit);
    bank_->PlaySound(bank_->hit);
    bank_->PlaySound(nullptr);
    EXPECT_EQ(Backend().CountPlayed("hit"), 2);
    EXPECT_EQ(Backend().played().size(), 2U);
}

TEST_F(SoundBank, RandomFromOneEntryAlwaysPlaysIt) {
    const std::vector<SoundBase::Clip> one{bank_->spark};
    for (int i = 0; i < 5; ++i) bank_->PlaySoundsRandom(one);
    EXPECT_EQ(Backend().CountPlayed("spark"), 5);
    // With an empty list there is nothing to choose from, so the total stays at 5.
    bank_->PlaySoundsRandom({});
    EXPECT_EQ(Backend().played().size(), 5U);
}

}  // namespace
}  // namespace bobblimo
