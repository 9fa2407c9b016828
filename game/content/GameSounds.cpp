/*
 * Turns the sound recipes into clips on background threads, registers them by name and fills the
 * sound bank's fields from the library. MakeGameSounds must be registered before FillSoundBank
 * runs, since the bank looks its clips up by name.
 */
#include "game/content/GameSounds.hpp"

#include <future>
#include <string>

#include "engine/core/Launch.hpp"
#include "game/content/SoundLibrary.hpp"
#include "game/content/SoundRecipe.hpp"
#include "game/common/SoundBase.hpp"

namespace bobblimo {

std::vector<engine::AudioClipPtr> MakeGameSounds() {
    const auto recipes = GameSoundRecipes();
    std::vector<std::future<engine::AudioClipPtr>> pending;
    pending.reserve(recipes.size());
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        pending.push_back(std::async(engine::kBackgroundLaunch, [&recipe = recipes[i], i] {
            // The second argument depends on the recipe's position and not on time or thread:
            // recipe 3 gets 1003. Inserting a recipe in the middle therefore shifts the number of
            // those behind it.
            ClipWriter writer(recipe.seconds, 1000 + i);
            recipe.write(writer);
            writer.Normalize(recipe.peak);
            return engine::AudioClip::Make(std::string(recipe.name), writer.Take(), writer.sampleRate(), 1);
        }));
    }
    std::vector<engine::AudioClipPtr> clips;
    clips.reserve(pending.size());
    // Collects in recipe order, whichever thread finishes first.
    for (auto& done : pending) clips.push_back(done.get());
    return clips;
}

int RegisterGameSounds(SoundLibrary& library) { return RegisterGameSounds(library, MakeGameSounds()); }

int RegisterGameSounds(SoundLibrary& library, std::vector<engine::AudioClipPtr> clips) {
    int count = 0;
    for (engine::AudioClipPtr& clip : clips)
        if (library.Register(std::move(clip))) ++count;
    return count;
}

void FillSoundBank(SoundBase& bank, const SoundLibrary& library) {
    // A name the library lacks is passed over silently, so a misspelt one shows up just as a field
    // that keeps its old clip. The strings must match the registered names letter for letter, odd
    // spellings included.
    auto one = [&library](SoundBase::Clip& field, const char* name) {
        if (auto clip = library.Find(name)) field = std::move(clip);
    };
    // Replaces the whole list when at least one numbered clip is found; old and new entries are
    // never mixed.
    auto many = [&library](std::vector<SoundBase::Clip>& field, const char* name) {
        auto clips = library.FindNumbered(name);
        if (!clips.empty()) field.assign(clips.begin(), clips.end());
    };
    one(bank.click, "click");
    many(bank.powerup_click, "powerup_click");
    one(bank.powerup_fill, "powerup_fill");
    many(bank.combo, "combo");
    many(bank.swish, "swish");
    one(bank.bug, "bug");
    one(bank.bugDissapier, "bugDissapier");
    one(bank.pops, "pops");
    one(bank.boiling, "boiling");
    one(bank.hit, "hit");
    one(bank.kreakWheel, "kreakWheel");
    one(bank.spark, "spark");
    one(bank.winSound, "winSound");
    one(bank.gameOver, "gameOver");
    one(bank.scoringStar, "scoringStar");
    one(bank.scoring, "scoring");
    one(bank.alert, "alert");
    one(bank.aplauds, "aplauds");
    one(bank.OutOfMoves, "OutOfMoves");
    one(bank.Boom, "Boom");
    one(bank.black_hole, "black_hole");
    one(bank.coins, "coins");
    one(bank.lightning, "lightning");
    many(bank.baby, "baby");
    many(bank.character, "character");
    one(bank.bubble_cannon, "bubble_cannon");
    one(bank.leaf, "leaf");
    one(bank.wave, "wave");
}

}  // namespace bobblimo
