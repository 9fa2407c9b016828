// Translates SDL key codes into the engine's keys.
#pragma once

#include <SDL.h>

#include "engine/input/Key.hpp"

namespace engine {

class SdlKeyMap {
public:
    /// The engine key for an SDL key, or Key::None for keys the engine does not know.
    /// The phone's back key (AC Back) is Escape.
    [[nodiscard]] static Key FromSdl(SDL_Keycode key);
};

}  // namespace engine
