/*
 * Describes the game's sounds as small functions that add tones, noise bursts and bells to a
 * ClipWriter, and lists them in a table with name, length and peak. GameSoundRecipes hands out
 * that table, and a caller runs an entry's write function on a writer of the entry's length. Some
 * functions stretch to w.seconds(), while others use fixed times that have to fit the length in
 * the table, so a length and its function must be changed together. The functions that use random
 * numbers start from a fixed seed, so a clip comes out the same on each run.
 */
#include "game/content/SoundRecipe.hpp"

#include <array>
#include <cmath>

#include "engine/core/Random.hpp"
#include "game/content/MusicLoop.hpp"

namespace bobblimo {

namespace {

using W = ClipWriter::Wave;
using N = ClipWriter::Note;
using Z = ClipWriter::Noise;

float M(float midi) { return ClipWriter::Midi(midi); }

void Click(ClipWriter& w) {
    w.Add(N{0.0F, 0.04F, 1900.0F, 1200.0F, 0.6F, W::Sine, 0.001F, 0.01F});
    w.Add(Z{0.0F, 0.01F, 0.3F, 4000.0F, 0.0F, 0.8F, 0.0005F, 0.003F});
}

// Three notes four semitones apart, started 0.05 s apart and 0.08 s long, so they overlap
// slightly. Base 76 plays 76, 80 and 84 and ends at 0.18 s of the 0.2 s clip.
void PowerupClick(ClipWriter& w, float base) {
    for (int i = 0; i < 3; ++i)
        w.Add(N{0.05F * static_cast<float>(i), 0.08F, M(base + 4.0F * static_cast<float>(i)), 0.0F, 0.35F, W::Square, 0.002F, 0.04F, 0.25F});
}
// The table stores plain function pointers that take just the writer, so each variant needs a
// small function that fixes its parameter.
void PowerupClick0(ClipWriter& w) { PowerupClick(w, 76.0F); }
void PowerupClick1(ClipWriter& w) { PowerupClick(w, 81.0F); }

void PowerupFill(ClipWriter& w) {
    w.Add(N{0.0F, 0.5F, 400.0F, 1600.0F, 0.45F, W::Triangle, 0.02F, 0.0F, 0.5F, 0.4F});
    w.Bell(0.38F, 0.12F, M(96.0F), 0.25F);
}

/// A bubble pop with a bell on top, one step higher per entry.
void Combo(ClipWriter& w, int step) {
    // The step indexes this array unchecked, so it must be 0 to 4; a sixth combo needs a note here
    // as well as a function and a table entry.
    constexpr std::array<float, 5> kNotes{72.0F, 76.0F, 79.0F, 84.0F, 88.0F};
    w.Add(N{0.0F, 0.06F, 900.0F, 320.0F, 0.45F, W::Sine, 0.001F, 0.02F});
    w.Bell(0.01F, 0.32F, M(kNotes[static_cast<std::size_t>(step)]), 0.5F);
}
void Combo0(ClipWriter& w) { Combo(w, 0); }
void Combo1(ClipWriter& w) { Combo(w, 1); }
void Combo2(ClipWriter& w) { Combo(w, 2); }
void Combo3(ClipWriter& w) { Combo(w, 3); }
void Combo4(ClipWriter& w) { Combo(w, 4); }

// The noise spans the whole clip, so the table's length also sets how fast the sweep from one
// frequency to the other runs.
void Swish(ClipWriter& w, float from, float to) {
    w.Add(Z{0.0F, w.seconds(), 0.8F, from, to, 0.5F, 0.08F, 0.0F});
}
void Swish0(ClipWriter& w) { Swish(w, 700.0F, 3500.0F); }
void Swish1(ClipWriter& w) { Swish(w, 1200.0F, 5000.0F); }
// Sweeps downwards, unlike the other two.
void Swish2(ClipWriter& w) { Swish(w, 3000.0F, 900.0F); }

// Four equal chirps with 0.01 s between them; the last runs from 0.18 to 0.23 s of 0.26 s.
void Bug(ClipWriter& w) {
    for (int i = 0; i < 4; ++i)
        w.Add(N{0.06F * static_cast<float>(i), 0.05F, 1500.0F, 1900.0F, 0.4F, W::Square, 0.002F, 0.02F, 0.3F});
}
void BugGone(ClipWriter& w) {
    w.Add(N{0.0F, 0.35F, 1800.0F, 500.0F, 0.4F, W::Triangle, 0.005F, 0.15F, 0.5F, 0.6F});
    w.Bell(0.05F, 0.25F, M(93.0F), 0.2F);
}

void Pop(ClipWriter& w) {
    w.Add(N{0.0F, 0.1F, 950.0F, 260.0F, 0.7F, W::Sine, 0.001F, 0.03F});
    w.Add(Z{0.0F, 0.02F, 0.35F, 3000.0F, 0.0F, 0.9F, 0.0005F, 0.006F});
}

void Boiling(ClipWriter& w) {
    // The fixed seed and the order of the draws decide the sound: adding or moving a draw changes
    // the bubbles after it.
    engine::Random rng(44);
    for (int i = 0; i < 26; ++i) {
        // The 0.08 s margin keeps a 0.06 s bubble inside the clip: in one second the latest start
        // is 0.92 s, ending at 0.98 s.
        const float at = rng.Range(0.0F, w.seconds() - 0.08F);
        const float f = rng.Range(300.0F, 900.0F);
        // The pitch falls to 45% of its start, for example 600 to 270 Hz.
        w.Add(N{at, 0.06F, f, f * 0.45F, rng.Range(0.15F, 0.35F), W::Sine, 0.001F, 0.02F});
    }
    // A quiet bed of noise under the whole clip fills the pauses between bubbles.
    w.Add(Z{0.0F, w.seconds(), 0.15F, 400.0F, 0.0F, 0.9F, 0.1F, 0.0F, true});
}

void Hit(ClipWriter& w) {
    w.Add(N{0.0F, 0.12F, 190.0F, 70.0F, 0.8F, W::Sine, 0.001F, 0.04F});
    w.Add(Z{0.0F, 0.05F, 0.5F, 1200.0F, 0.0F, 0.8F, 0.0005F, 0.015F, true});
}

void Creak(ClipWriter& w) {
    for (int i = 0; i < 3; ++i) {
        const float at = 0.15F * static_cast<float>(i);
        // The starting pitch rises by 30 Hz while the target stays at 260, so the first two tones
        // (210 and 240) bend up and the third (270) bends slightly down.
        w.Add(N{at, 0.14F, 210.0F + 30.0F * static_cast<float>(i), 260.0F, 0.35F, W::Saw, 0.01F, 0.0F, 0.5F, 1.5F});
    }
    w.Add(Z{0.0F, w.seconds(), 0.2F, 1500.0F, 800.0F, 0.3F, 0.02F, 0.0F});
}

void Spark(ClipWriter& w) {
    // Braced initialisers are evaluated left to right, so the start time is drawn before the
    // frequency and the seed gives a fixed pattern. The latest burst ends by 0.25 s, inside the
    // 0.32 s clip.
    engine::Random rng(9);
    for (int i = 0; i < 10; ++i)
        w.Add(Z{rng.Range(0.0F, 0.22F), 0.03F, 0.6F, rng.Range(3000.0F, 7000.0F), 0.0F, 0.4F, 0.0005F, 0.008F});
    w.Bell(0.0F, 0.3F, M(100.0F), 0.25F);
}

void Win(ClipWriter& w) {
    // The run starts a note every 0.14 s, with a bell an octave above. The last note ends at 0.58
    // s, just before the chord at 0.6 s, while its bell rings on to 0.72 s.
    constexpr std::array<float, 4> kRun{72.0F, 76.0F, 79.0F, 84.0F};
    for (std::size_t i = 0; i < kRun.size(); ++i) {
        const float at = 0.14F * static_cast<float>(i);
        w.Add(N{at, 0.16F, M(kRun[i]), 0.0F, 0.3F, W::Square, 0.003F, 0.12F, 0.25F});
        w.Bell(at, 0.3F, M(kRun[i] + 12.0F), 0.15F);
    }
    // The notes of the run return together as a held chord, each quieter than in the run because
    // four of them add up. It ends at 1.55 s of 1.6 s.
    for (float n : {72.0F, 76.0F, 79.0F, 84.0F})
        w.Add(N{0.6F, 0.95F, M(n), 0.0F, 0.16F, W::Triangle, 0.01F, 0.45F, 0.5F, 0.15F});
    w.Add(N{0.6F, 0.9F, M(48.0F), 0.0F, 0.3F, W::Triangle, 0.01F, 0.4F});
}

void GameOver(ClipWriter& w) {
    constexpr std::array<float, 4> kFall{67.0F, 63.0F, 60.0F, 55.0F};
    for (std::size_t i = 0; i < kFall.size(); ++i) {
        const float at = 0.28F * static_cast<float>(i);
        // The last note is held for 0.7 s instead of 0.26 s and sinks a semitone, from 55 to 54.
        // It starts at 0.84 s and so ends at 1.54 s, within the 1.6 s clip.
        const bool last = i + 1 == kFall.size();
        w.Add(N{at, last ? 0.7F : 0.26F, M(kFall[i]), last ? M(kFall[i] - 1.0F) : 0.0F, 0.35F, W::Triangle, 0.01F, last ? 0.35F : 0.15F,
                0.5F, last ? 0.3F : 0.0F});
        // Doubles the melody two octaves lower.
        w.Add(N{at, 0.26F, M(kFall[i] - 24.0F), 0.0F, 0.25F, W::Square, 0.01F, 0.12F, 0.5F});
    }
}

// The second bell is a fifth above the first and enters while that still rings.
void ScoringStar(ClipWriter& w) {
    w.Bell(0.0F, 0.3F, M(88.0F), 0.45F);
    w.Bell(0.1F, 0.4F, M(95.0F), 0.45F);
    w.Add(Z{0.0F, 0.3F, 0.12F, 6000.0F, 9000.0F, 0.3F, 0.01F, 0.1F});
}

void Scoring(ClipWriter& w) { w.Add(N{0.0F, 0.06F, 1500.0F, 1600.0F, 0.35F, W::Square, 0.001F, 0.02F, 0.25F}); }

void Alert(ClipWriter& w) {
    for (int i = 0; i < 2; ++i) {
        const float at = 0.3F * static_cast<float>(i);
        w.Add(N{at, 0.13F, 880.0F, 0.0F, 0.35F, W::Square, 0.003F, 0.0F, 0.5F});
        w.Add(N{at + 0.14F, 0.13F, 660.0F, 0.0F, 0.35F, W::Square, 0.003F, 0.0F, 0.5F});
    }
}

void Applause(ClipWriter& w) {
    engine::Random rng(21);
    const float len = w.seconds();
    // Start times are spread evenly over the clip, stopping 0.05 s early so that a 0.04 s clap
    // fits.
    for (int i = 0; i < 160; ++i) {
        const float at = rng.Range(0.0F, len - 0.05F);
        // Fewer claps towards the end.
        const float level = 1.0F - 0.7F * at / len;
        // The fade and a random factor are multiplied: halfway through, level is 0.65, so a clap
        // gets between 0.1625 and 0.325.
        w.Add(Z{at, 0.04F, 0.5F * level * rng.Range(0.5F, 1.0F), rng.Range(900.0F, 2600.0F), 0.0F, 0.9F, 0.001F, 0.01F});
    }
}

void OutOfMoves(ClipWriter& w) {
    w.Add(N{0.0F, 0.3F, M(64.0F), 0.0F, 0.4F, W::Triangle, 0.01F, 0.0F, 0.5F, 0.2F});
    // Starts after a 0.05 s pause and slides down three semitones, ending at 0.85 s of 0.9 s.
    w.Add(N{0.35F, 0.5F, M(60.0F), M(57.0F), 0.4F, W::Triangle, 0.01F, 0.3F, 0.5F, 0.3F});
}

// The deep tone stops at 0.9 s while the falling noise lasts to the end of the clip, and a short
// burst sharpens the start.
void Boom(ClipWriter& w) {
    w.Add(N{0.0F, 0.9F, 90.0F, 35.0F, 0.9F, W::Sine, 0.002F, 0.3F});
    w.Add(Z{0.0F, w.seconds(), 0.9F, 1800.0F, 150.0F, 0.8F, 0.002F, 0.3F, true});
    w.Add(Z{0.0F, 0.15F, 0.4F, 3000.0F, 0.0F, 0.9F, 0.001F, 0.04F});
}

// Both layers fall over the full length, so a longer clip falls more slowly.
void BlackHole(ClipWriter& w) {
    w.Add(N{0.0F, w.seconds(), 900.0F, 50.0F, 0.5F, W::Triangle, 0.05F, 0.0F, 0.5F, 0.8F});
    w.Add(Z{0.0F, w.seconds(), 0.5F, 3000.0F, 200.0F, 0.5F, 0.05F, 0.0F});
}

void Coins(ClipWriter& w) {
    w.Add(N{0.0F, 0.08F, M(83.0F), 0.0F, 0.35F, W::Square, 0.001F, 0.0F, 0.5F});
    // Begins exactly where the first note ends, five semitones higher.
    w.Add(N{0.08F, 0.4F, M(88.0F), 0.0F, 0.35F, W::Square, 0.001F, 0.15F, 0.5F});
}

void Lightning(ClipWriter& w) {
    w.Add(Z{0.0F, 0.12F, 0.9F, 5000.0F, 2000.0F, 1.2F, 0.0005F, 0.04F});
    // The rumble starts under the crack and gives up its 0.05 s delay in length, so it ends with
    // the clip; the clip must be longer than that delay.
    w.Add(Z{0.05F, w.seconds() - 0.05F, 0.8F, 300.0F, 80.0F, 0.9F, 0.02F, 0.25F, true});
    w.Add(N{0.0F, 0.1F, 2500.0F, 400.0F, 0.3F, W::Saw, 0.0005F, 0.03F});
}

// The second tone starts at the pitch where the first ends, so the two join into one cry: 880
// rises to 1320, then falls to 1056. The faint upper tone covers both, 0.18 + 0.2 = 0.38 s.
void Baby(ClipWriter& w, float base) {
    w.Add(N{0.0F, 0.18F, base, base * 1.5F, 0.4F, W::Sine, 0.01F, 0.0F, 0.5F, 0.6F});
    w.Add(N{0.18F, 0.2F, base * 1.5F, base * 1.2F, 0.4F, W::Sine, 0.005F, 0.1F, 0.5F, 0.6F});
    w.Add(N{0.0F, 0.38F, base * 2.0F, base * 2.6F, 0.08F, W::Triangle, 0.01F, 0.15F});
}
void Baby0(ClipWriter& w) { Baby(w, 880.0F); }
void Baby1(ClipWriter& w) { Baby(w, 1040.0F); }

/// A short "hup!" from the character: a buzzy tone swept up through a low-pass voice.
void Voice(ClipWriter& w, float base) {
    w.Add(N{0.0F, 0.22F, base, base * 1.6F, 0.35F, W::Square, 0.01F, 0.1F, 0.35F, 0.3F});
    // Start and end are both twice those of the buzzy tone, which keeps this one an octave above
    // it through the sweep.
    w.Add(N{0.0F, 0.22F, base * 2.0F, base * 3.2F, 0.2F, W::Sine, 0.01F, 0.1F});
}
void Voice0(ClipWriter& w) { Voice(w, 260.0F); }
void Voice1(ClipWriter& w) { Voice(w, 330.0F); }

void Cannon(ClipWriter& w) {
    w.Add(N{0.0F, 0.2F, 280.0F, 900.0F, 0.6F, W::Sine, 0.002F, 0.08F});
    w.Add(Z{0.0F, 0.3F, 0.5F, 900.0F, 3500.0F, 0.6F, 0.01F, 0.1F});
}

void Leaf(ClipWriter& w) {
    engine::Random rng(31);
    // Rustles start every 0.035 s but last 0.08 s, so they blend; the last ends at 0.535 s of 0.6
    // s.
    for (int i = 0; i < 14; ++i)
        w.Add(Z{0.035F * static_cast<float>(i), 0.08F, 0.45F * rng.Range(0.5F, 1.0F), rng.Range(2500.0F, 6000.0F), 0.0F, 0.6F, 0.01F, 0.03F});
    for (int i = 0; i < 3; ++i) w.Bell(0.12F * static_cast<float>(i), 0.2F, M(79.0F + 5.0F * static_cast<float>(i)), 0.2F);
}

void Wave(ClipWriter& w) {
    // The envelope times are fractions of the length, so the swell keeps its shape if the clip
    // gets longer. The second layer enters 0.2 s late and is shortened to match, which needs a
    // clip longer than 0.2 s.
    const float len = w.seconds();
    w.Add(Z{0.0F, len, 0.9F, 500.0F, 2500.0F, 0.9F, len * 0.45F, len * 0.3F, true});
    w.Add(Z{0.2F, len - 0.2F, 0.4F, 3000.0F, 1200.0F, 0.7F, len * 0.3F, len * 0.35F});
}

// The names are lookup keys, so their spelling has to match what callers ask for. Numbered names
// must run from 0 without a gap, because SoundLibrary::FindNumbered stops at the first missing
// one.
constexpr std::array kRecipes{
    SoundRecipe{"click", 0.05F, 0.7F, Click},
    SoundRecipe{"powerup_click0", 0.2F, 0.7F, PowerupClick0},
    SoundRecipe{"powerup_click1", 0.2F, 0.7F, PowerupClick1},
    SoundRecipe{"powerup_fill", 0.55F, 0.7F, PowerupFill},
    SoundRecipe{"combo0", 0.35F, 0.75F, Combo0},
    SoundRecipe{"combo1", 0.35F, 0.75F, Combo1},
    SoundRecipe{"combo2", 0.35F, 0.75F, Combo2},
    SoundRecipe{"combo3", 0.35F, 0.75F, Combo3},
    SoundRecipe{"combo4", 0.35F, 0.75F, Combo4},
    SoundRecipe{"swish0", 0.28F, 0.6F, Swish0},
    SoundRecipe{"swish1", 0.22F, 0.6F, Swish1},
    SoundRecipe{"swish2", 0.3F, 0.6F, Swish2},
    SoundRecipe{"bug", 0.26F, 0.6F, Bug},
    SoundRecipe{"bugDissapier", 0.4F, 0.6F, BugGone},
    SoundRecipe{"pops", 0.12F, 0.8F, Pop},
    SoundRecipe{"boiling", 1.0F, 0.6F, Boiling},
    SoundRecipe{"hit", 0.14F, 0.8F, Hit},
    SoundRecipe{"kreakWheel", 0.5F, 0.5F, Creak},
    SoundRecipe{"spark", 0.32F, 0.6F, Spark},
    SoundRecipe{"winSound", 1.6F, 0.8F, Win},
    SoundRecipe{"gameOver", 1.6F, 0.8F, GameOver},
    SoundRecipe{"scoringStar", 0.55F, 0.75F, ScoringStar},
    SoundRecipe{"scoring", 0.07F, 0.5F, Scoring},
    SoundRecipe{"alert", 0.6F, 0.6F, Alert},
    SoundRecipe{"aplauds", 2.0F, 0.7F, Applause},
    SoundRecipe{"OutOfMoves", 0.9F, 0.7F, OutOfMoves},
    SoundRecipe{"Boom", 1.2F, 0.9F, Boom},
    SoundRecipe{"black_hole", 1.2F, 0.7F, BlackHole},
    SoundRecipe{"coins", 0.5F, 0.6F, Coins},
    SoundRecipe{"lightning", 0.8F, 0.85F, Lightning},
    SoundRecipe{"baby0", 0.4F, 0.6F, Baby0},
    SoundRecipe{"baby1", 0.4F, 0.6F, Baby1},
    SoundRecipe{"character0", 0.25F, 0.6F, Voice0},
    SoundRecipe{"character1", 0.25F, 0.6F, Voice1},
    SoundRecipe{"bubble_cannon", 0.32F, 0.75F, Cannon},
    SoundRecipe{"leaf", 0.6F, 0.6F, Leaf},
    SoundRecipe{"wave", 1.0F, 0.7F, Wave},
    SoundRecipe{"music", MusicLoop::kSeconds, 0.5F, MusicLoop::Write},
};

}  // namespace

// The span points into a constant with static lifetime, so callers may keep it.
std::span<const SoundRecipe> GameSoundRecipes() { return kRecipes; }

}  // namespace bobblimo
