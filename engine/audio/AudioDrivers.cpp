/*
 * Filters the built-in drivers into a comma-separated list, keeping their order.
 */
#include "engine/audio/AudioDrivers.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace engine {

std::optional<std::string> AudioDriversWithoutDeviceNodes(const std::vector<std::string>& builtIn, bool playerChose,
                                                          bool deviceNodes) {
    // No value means "leave the choice alone", which differs from an empty list.
    if (playerChose || deviceNodes) return std::nullopt;
    static constexpr std::array<std::string_view, 4> kLeftOut{"alsa", "dsp", "disk", "dummy"};
    std::string list;
    for (const std::string& driver : builtIn) {
        // For example, alsa, pulseaudio, dummy leaves "pulseaudio".
        if (std::find(kLeftOut.begin(), kLeftOut.end(), driver) != kLeftOut.end()) continue;
        if (!list.empty()) list += ',';
        list += driver;
    }
    return list;
}

}  // namespace engine
