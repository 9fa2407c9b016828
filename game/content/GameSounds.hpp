// Makes every clip of the game in code, registers them by name and hands them to the sound bank.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace bobblimo {

class SoundBase;
class SoundLibrary;

/// The name of the background music loop in the library.
inline constexpr const char* kMusicClip = "music";

/// All clips (44.1 kHz mono), same samples on every run, in recipe order.
std::vector<engine::AudioClipPtr> MakeGameSounds();

/// Makes the clips and registers them; returns how many.
int RegisterGameSounds(SoundLibrary& library);
/// Registers clips made already (by MakeGameSounds); returns how many.
int RegisterGameSounds(SoundLibrary& library, std::vector<engine::AudioClipPtr> clips);

/// Sets every clip field of the bank from the library (list fields from "name0", "name1" …);
/// fields the library lacks keep what they had.
void FillSoundBank(SoundBase& bank, const SoundLibrary& library);

}  // namespace bobblimo
