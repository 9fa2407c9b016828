// Which of the audio drivers a platform layer was built with are worth trying on this machine.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Without sound device nodes (/dev/snd, /dev/dsp) the drivers that open them cannot play, and
/// ALSA spends about a tenth of a second reading its configuration before it fails (the start of
/// a game on a machine without sound, e.g. a virtual display). Returns the comma-separated list to
/// try instead: the built-in drivers less those and the ones never tried on their own ("disk",
/// "dummy"); empty when none is left (sound is off). Nothing when the machine has the nodes or
/// the player named a driver: then the platform's own order stands.
std::optional<std::string> AudioDriversWithoutDeviceNodes(const std::vector<std::string>& builtIn, bool playerChose,
                                                          bool deviceNodes);

}  // namespace engine
