// On a settings switch: says "On" or "Off" beside its icon, after the switch's "off" overlay.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace bobblimo {

class SwitchCaption final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> off;
    engine::Ref<engine::Text> state;
    engine::Ref<engine::UIImage> icon;
    std::string iconOn;
    std::string iconOff;

    /// Reads the overlay now (it also happens at the end of every frame).
    void Refresh();

    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
};

}  // namespace bobblimo
