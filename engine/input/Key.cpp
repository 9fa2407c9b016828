/*
 * Converts keys to names and back through one table indexed by the enum's numeric value.
 */
#include "engine/input/Key.hpp"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None", "Escape", "Space", "Return", "Backspace", "Tab", "Left", "Right", "Up", "Down",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
// A forgotten name would leave the last slot empty and stop the build; two swapped names would
// still pass.
static_assert(kNames.back() == "Alpha9", "one name per key");
}  // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view("None");
}

// Matching is exact and case-sensitive, so "Escape" is found but "escape" gives nullopt.
std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace engine
