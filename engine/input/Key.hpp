// The keyboard keys the game and its tools ask for, with their names for scripts.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class Key : unsigned char {
    None,
    Escape,  // also the phone's back key
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

/// "Escape", "F11", "S", "Alpha0", ...
[[nodiscard]] std::string_view KeyName(Key key);
/// The key with that name (as KeyName spells it), or nullopt.
[[nodiscard]] std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
