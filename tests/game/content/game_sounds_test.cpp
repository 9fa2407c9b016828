// The synthesised clips: each sounds, has its declared length, starts and ends without a click,
// every run writes the same samples, and the sound bank receives every field.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "game/content/GameSounds.hpp"
#include "game/content/SoundLibrary.hpp"
#include "game/content/SoundRecipe.hpp"
#include "game/common/SoundBase.hpp"

namespace bobblimo {
namespace {

// Making all the clips takes work, so the suite makes them once and its tests only read them.
class GameSounds : public ::testing::Test {
protected:
    // The list lives behind a pointer so that it is made when the suite starts and freed when it
    // ends, not during static initialisation of the program.
    static void SetUpTestSuite() { clips_ = new std::vector<engine::AudioClipPtr>(MakeGameSounds()); }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }
    static inline std::vector<engine::AudioClipPtr>* clips_ = nullptr;  // written once for the suite
};

TEST_F(GameSounds, EveryClipSoundsForItsDeclaredLengthWithoutClicks) {
    const auto recipes = GameSoundRecipes();
    // Clips and recipes are matched by position, so the counts must agree before the loop.
    ASSERT_EQ(clips_->size(), recipes.size());
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const engine::AudioClip& clip = *(*clips_)[i];
        SCOPED_TRACE(std::string(recipes[i].name));
        EXPECT_EQ(clip.name(), recipes[i].name);
        EXPECT_EQ(clip.sampleRate(), 44100);
        EXPECT_EQ(clip.channels(), 1);
        // A clip holds a whole number of samples, so its length may miss the declared one by up to
        // one sample, about 0.000023 s at 44100 Hz.
        EXPECT_NEAR(clip.length(), recipes[i].seconds, 1.0F / 44100.0F);
        const auto& s = clip.samples();
        ASSERT_FALSE(s.empty());
        double energy = 0.0;
        float peak = 0.0F;
        for (float v : s) {
            energy += static_cast<double>(v) * v;
            peak = std::max(peak, std::abs(v));
        }
        // This is the root mean square, the level over the whole clip. A single loud sample would
        // pass a check of the peak but not this one.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.01) << "too quiet";
        // The loudest sample must match the peak named in the recipe to within 0.001.
        EXPECT_NEAR(peak, recipes[i].peak, 1e-3F);
        EXPECT_LT(std::abs(s.front()), 0.05F) << "starts with a click";
        EXPECT_LT(std::abs(s.back()), 0.05F) << "ends with a click";
    }
}

TEST_F(GameSounds, TheMusicLoopsForSixteenSecondsAndEndsQuietly) {
    const auto it = std::find_if(clips_->begin(), clips_->end(), [](const auto& c) { return c->name() == kMusicClip; });
    // The iterator is dereferenced next, so a missing music clip has to stop the test here.
    ASSERT_NE(it, clips_->end());
    const auto& s = (*it)->samples();
    EXPECT_NEAR((*it)->length(), 16.0F, 0.001F);
    // The last 5 ms are nearly silent, so the repeat has no seam.
    for (std::size_t i = s.size() - 220; i < s.size(); ++i) ASSERT_LT(std::abs(s[i]), 0.08F) << i;
}

TEST_F(GameSounds, EveryRunWritesTheSameSamples) {
    // A second full run is compared sample by sample, so anything random in the making must start
    // from the same state each time.
    const std::vector<engine::AudioClipPtr> again = MakeGameSounds();
    ASSERT_EQ(again.size(), clips_->size());
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_TRUE(again[i]->samples() == (*clips_)[i]->samples()) << again[i]->name();
}

TEST_F(GameSounds, TheLibraryFillsEveryFieldOfTheSoundBank) {
    engine::Engine engine;
    engine.log().SetEchoToStderr(false);
    SoundLibrary library;
    EXPECT_EQ(RegisterGameSounds(library), static_cast<int>(clips_->size()));
    engine::GameObject& obj = engine.CreateObject("SoundBase");
    obj.AddComponent<engine::AudioSource>();
    SoundBase& bank = obj.AddComponent<SoundBase>();
    // The frame lets the bank set up its own clips first; FillSoundBank then has to replace them.
    engine.Step();
    FillSoundBank(bank, library);

    // The set holds addresses, so one clip used for two fields is counted once. With 23 fields,
    // anything below 23 means a shared clip.
    std::set<const engine::AudioClip*> seen;
    for (const SoundBase::Clip* clip : {&bank.click, &bank.powerup_fill, &bank.bug, &bank.bugDissapier, &bank.pops,
                                        &bank.boiling, &bank.hit, &bank.kreakWheel, &bank.spark, &bank.winSound,
                                        &bank.gameOver, &bank.scoringStar, &bank.scoring, &bank.alert, &bank.aplauds,
                                        &bank.OutOfMoves, &bank.Boom, &bank.black_hole, &bank.coins, &bank.lightning,
                                        &bank.bubble_cannon, &bank.leaf, &bank.wave}) {
        ASSERT_TRUE(*clip);
        // Equality here means the very same object as in the library, not merely a clip of the
        // same name.
        EXPECT_EQ(library.Find((*clip)->name()), *clip) << (*clip)->name() << " is still a stand-in";
        seen.insert(clip->get());
    }
    EXPECT_EQ(seen.size(), 23U) << "two fields share a clip";
    EXPECT_EQ(bank.combo.size(), 5U);
    // The order matters as well as the count: entry 0 must be combo0, and so on up to combo4.
    for (std::size_t i = 0; i < bank.combo.size(); ++i) EXPECT_EQ(bank.combo[i]->name(), "combo" + std::to_string(i));
    EXPECT_EQ(bank.powerup_click.size(), 2U);
    EXPECT_EQ(bank.swish.size(), 3U);
    EXPECT_EQ(bank.baby.size(), 2U);
    EXPECT_EQ(bank.character.size(), 2U);
}

TEST(SoundLibraryTest, RefusesUnnamedClipsAndFindsNumberedOnesInOrder) {
    SoundLibrary library;
    // Clips are looked up by name, so neither a null clip nor one with an empty name can be
    // registered, and both calls return false.
    EXPECT_FALSE(library.Register(nullptr));
    EXPECT_FALSE(library.Register(engine::AudioClip::Silence("", 0.1F)));
    // The names go in out of order and without pop2. The search starts at 0 and counts up, so it
    // returns pop0 and pop1 and never gets to pop3.
    for (const char* name : {"pop1", "pop0", "pop3"}) library.Register(engine::AudioClip::Silence(name, 0.1F));
    const auto found = library.FindNumbered("pop");
    ASSERT_EQ(found.size(), 2U) << "stops at the first missing number";
    EXPECT_EQ(found[0]->name(), "pop0");
    EXPECT_EQ(found[1]->name(), "pop1");
    EXPECT_EQ(library.Find("nothing"), nullptr);
}

}  // namespace
}  // namespace bobblimo
