// The pause panel: while it shows, the field and a shot in flight stand still; hiding it lets the
// game go on after the short wait.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "game/levels/GameState.hpp"

namespace bobblimo {

class MenuPause : public engine::Behaviour {
public:
    /// Whether the pause button may open the panel now: in play or during a shot, and with no
    /// other panel in front.
    [[nodiscard]] static bool CanPause();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Freeze();
    void Thaw();

    float timeScaleBefore_ = 1.0F;
    bool frozen_ = false;
    engine::Subscription<GameState> status_;
};

}  // namespace bobblimo
