/*
 * Maps SDL key codes to engine keys: letters, digits and F1 to F12 by their distance from the
 * start of the range, other keys one by one.
 */
#include "engine/sdl/SdlKeyMap.hpp"

namespace engine {

namespace {
// Works only while the engine's enumerators in each range stay consecutive and in SDL's order:
// SDLK_c lies 2 after SDLK_a, so it becomes Key::A plus 2.
Key Offset(Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); }
}  // namespace

Key SdlKeyMap::FromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return Offset(Key::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(Key::Alpha0, key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(Key::F1, key - SDLK_F1);
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::None;
    }
}

}  // namespace engine
