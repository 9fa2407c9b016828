// The developer panel (debug builds only): gems, a quick loss, every level opened, a clean store.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"

namespace bobblimo {

class GUIAdmin : public engine::Behaviour {
public:
    /// Vertical gap between the panel's buttons, in canvas units.
    static constexpr float kButtonGap = 50.0F;

    /// The buttons this scene offers, top to bottom.
    [[nodiscard]] std::vector<std::string> ButtonLabels() const;
    /// Runs the button with that label; false for a label this scene does not offer.
    bool Press(const std::string& label);

    void AddCoins();
    /// In a level: three moves left.
    void Lose();
    /// On the map: three stars stored for every level.
    void AllLevels();
    /// Every key of the device store goes.
    void ClearAll();
};

}  // namespace bobblimo
