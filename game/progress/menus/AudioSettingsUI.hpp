// On a settings switch ("MusicOn" or "SoundOn"): shows its "off" overlay to match the stored switch.
#pragma once

#include "engine/core/Behaviour.hpp"

namespace bobblimo {

class AudioSettingsUI : public engine::Behaviour {
public:
    void OnEnable() override;
};

}  // namespace bobblimo
