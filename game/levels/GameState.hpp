// The phases of the game, stored as a 32-bit integer, with their names for the log.
#pragma once

#include <cstdint>
#include <string_view>

namespace bobblimo {

// The numbers are fixed by hand, so a new phase should take an unused one and leave the others as
// they are. It also needs a case in ToString, or the log will show it as "Loading".
enum class GameState : std::int32_t {
    Loading = 0,
    Map = 1,
    PlayMenu = 2,
    Playing = 3,
    Highscore = 4,
    OutOfMoves = 5,
    GameOver = 6,
    PreFailed = 7,
    Pause = 8,
    WinProccess = 9,
    WinBanner = 10,
    WinMenu = 11,
    WaitForPopup = 12,
    WaitAfterClose = 13,
    BlockedGame = 14,
    Tutorial = 15,
    PrePlayBanner = 16,
    WaitForTarget2 = 17,
};

// The switch has no default, which lets a compiler warn when a phase has no name here. The names
// must match the enumerators' spelling, WinProccess included.
constexpr std::string_view ToString(GameState state) {
    switch (state) {
        case GameState::Loading: return "Loading";
        case GameState::Map: return "Map";
        case GameState::PlayMenu: return "PlayMenu";
        case GameState::Playing: return "Playing";
        case GameState::Highscore: return "Highscore";
        case GameState::OutOfMoves: return "OutOfMoves";
        case GameState::GameOver: return "GameOver";
        case GameState::PreFailed: return "PreFailed";
        case GameState::Pause: return "Pause";
        case GameState::WinProccess: return "WinProccess";
        case GameState::WinBanner: return "WinBanner";
        case GameState::WinMenu: return "WinMenu";
        case GameState::WaitForPopup: return "WaitForPopup";
        case GameState::WaitAfterClose: return "WaitAfterClose";
        case GameState::BlockedGame: return "BlockedGame";
        case GameState::Tutorial: return "Tutorial";
        case GameState::PrePlayBanner: return "PrePlayBanner";
        case GameState::WaitForTarget2: return "WaitForTarget2";
    }
    // Reached by a value outside the list, such as 99 cast to GameState.
    return "Loading";
}

}  // namespace bobblimo
