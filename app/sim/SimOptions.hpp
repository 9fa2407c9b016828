// The simulator's command line, parsed into one record; a bad command line gives one clear error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.hpp"

namespace bobblimo::sim {

struct CellAim {
    int row = 0;
    int col = 0;
};

/// One scripted shot: a world point, or the centre of a grid cell at the time it is fired.
struct ShotAim {
    std::optional<engine::Vec2> point;
    std::optional<CellAim> cell;
};

struct SimOptions {
    std::optional<int> level;              // --level N
    std::optional<std::string> levelFile;  // --level-file PATH
    std::optional<int> number;             // --number N (with --level-file)
    std::optional<std::string> assets;     // --assets DIR
    std::uint64_t seed = 1;
    std::vector<std::string> queue;  // colour names, in order
    std::vector<ShotAim> shots;
    std::optional<int> autoShots;  // --auto N
    bool untilEnd = false;
    bool randomAims = false;  // --random-aims: to the end, aiming anywhere (and tapping full lamps)
    std::vector<std::string> boosts;
    int maxFrames = 60 * 60 * 20;  // twenty minutes of play at 60 frames per second
    bool json = false;
    std::optional<std::string> checkDir;  // --check DIR
    std::optional<int> estimate;          // --estimate N: plays by the human-like player
    std::optional<float> skill;           // --skill S, 0..1
    std::optional<int> jobs;              // --jobs J: worker processes for --estimate
    std::optional<std::string> server;         // --server URL: sign in and sync as the game does
    std::optional<std::string> socialServer;   // --social-server URL (the --server address when absent)
    std::optional<std::string> account;        // --account NAME (the password comes on standard input)
    std::string password;                      // read by main, never from the command line
    bool help = false;
};

/// The usage text printed by --help and after an error.
std::string Usage();

/// Parses argv (without the program name). On error the string says what is wrong in one line.
std::variant<SimOptions, std::string> ParseSimOptions(const std::vector<std::string>& args);

/// The level number a file name stands for ("Levels/12.txt" → 12), if it is one.
std::optional<int> NumberFromFileName(const std::string& path);

}  // namespace bobblimo::sim
