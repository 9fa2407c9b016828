#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDrivers.hpp"

namespace engine {
namespace {

TEST(AudioDrivers, WithoutDeviceNodesOnlyTheDriversThatNeedNoneAreTried) {
    const std::vector<std::string> builtIn{"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};
    struct Case {
        std::vector<std::string> builtIn;
        bool playerChose;
        bool deviceNodes;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases{
        {builtIn, false, false, "pulseaudio,sndio,pipewire"},
        {builtIn, false, true, std::nullopt},  // the machine has sound devices: the usual order
        {builtIn, true, false, std::nullopt},  // the player named a driver
        {{"alsa", "dummy"}, false, false, ""},  // nothing left: sound is off
        {{}, false, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AudioDriversWithoutDeviceNodes(c.builtIn, c.playerChose, c.deviceNodes), c.expected)
            << c.builtIn.size() << " drivers, chose " << c.playerChose << ", nodes " << c.deviceNodes;
}

}  // namespace
}  // namespace engine
