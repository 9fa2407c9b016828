// One synthesised clip: its name, its length and how to write it.
#pragma once

#include <span>
#include <string_view>

#include "game/content/ClipWriter.hpp"

namespace bobblimo {

struct SoundRecipe {
    std::string_view name;
    float seconds;
    float peak;  // loudest sample after normalising
    void (*write)(ClipWriter&);
};

/// Every effect of the sound bank (list fields as "combo0", "combo1" …) and "music", the loop.
std::span<const SoundRecipe> GameSoundRecipes();

}  // namespace bobblimo
